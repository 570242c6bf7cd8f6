#pragma once

#include <memory>

#include "engine/core/Result.h"
#include "platform/desktop/ScreenshotImage.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/gl/SceneRenderer.h"

namespace engine {
class Scene;
}

namespace frontend {

class CanvasPresenter;
class FrameDrawer;
class PlayerNotice;
class ScenePresenter;
class ImGuiLayer;
class SdlGamepads;
class SdlInput;
template <class Input>
class SceneAttachment;

// The game's window and everything it does for a scene: input into the joystick and the
// canvas, gamepad rumble for the haptics plugin, the app's pause from focus and minimising,
// and each frame drawn (the world, then the canvas over it). The window opens before any
// scene exists, so that a machine without a display is told so before a save is touched;
// a scene is then attached for its run and detached before it goes.
//
// Frame order, per frame: PollEvents (input reaches the joystick and the canvas), the
// game's frame, Draw, then Present (or Capture for a screenshot).
class DesktopFrontEnd {
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // Opens the window, its GL context, ImGui and the renderers; the message says what is
    // missing when it fails.
    static engine::Result<std::unique_ptr<DesktopFrontEnd>> Open(const WindowSettings& settings);
    DesktopFrontEnd(OpenKey, std::unique_ptr<SdlWindow> window);
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Routes input and rumble to the scene from now on. followFocus: whether focus and
    // minimising pause the game (off for screenshots and benchmarks, which must not depend
    // on what the window manager does). The presenters tell the view what the game's objects
    // are (null: drawn from the engine's components alone); they must outlive the attachment.
    void Attach(engine::Scene& scene, bool followFocus, const ScenePresenter* world,
                const CanvasPresenter* canvas);
    // The notice banner drawn over the canvas (null: none); it must outlive its use here.
    void SetNotice(PlayerNotice* notice);
    // Takes the rumble backend back out of the scene; before the scene is destroyed.
    void Detach();

    // Handles every waiting event, first waiting up to waitMilliseconds for one (0: not at
    // all). Returns false once the window has been closed; the attached game has then had
    // its last pause.
    bool PollEvents(int waitMilliseconds = 0);
    // Whether the attached game is paused (the window minimised or out of focus).
    bool IsPaused() const;

    // Tells the scene's screen-space canvases the window size (also done by Draw).
    void UpdateCanvases();
    // Draws the attached scene into the back buffer: the world through the main camera, the
    // canvas over it. Without a scene (or a camera) the world is an empty backdrop.
    void Draw();
    // Clears the back buffer to the backdrop and draws nothing else: the cost floor of a
    // frame, which benchmarks set beside a full one.
    void DrawEmpty();
    // Shows what Draw drew.
    void Present();
    // Waits until the GL has carried out everything asked of it so far, so that a frame's
    // timing ends with its pixels on the screen and not with the commands queued.
    void Finish();
    // Reads what Draw drew, rows from the top down.
    ScreenshotImage Capture() const;

    const SdlWindow& GetWindow() const { return *_window; }
    // What the last Draw's world asked of the GL (draw calls, programs, instances).
    SceneRenderer::FrameCounts WorldCounts() const;

private:
    void HandleWindowEvent(const SDL_Event& event);

    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<ImGuiLayer> _imgui;
    std::unique_ptr<FrameDrawer> _frame;
    std::unique_ptr<SdlGamepads> _gamepads;
    std::unique_ptr<SceneAttachment<SdlInput>> _attached;
    bool _closed = false;
};

}  // namespace frontend
