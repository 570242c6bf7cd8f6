#pragma once

#include <memory>

#include "engine/core/Result.h"

namespace engine {
class Scene;
}

namespace frontend {

class CanvasPresenter;
class ScenePresenter;
class FrameDrawer;
class WebImGuiLayer;
class WebInput;
class PlayerNotice;
class WebSurface;
template <class Input>
class SceneAttachment;

// The game in the page, as DesktopFrontEnd is in a window: the WebGL2 canvas, the input
// from the page's touch, mouse and keyboard events, vibration for the haptics plugin, the
// app's pause from the page's visibility, and each frame drawn (the world, then the canvas).
// The browser calls the event handlers between frames.
class WebFrontEnd {
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    static engine::Result<std::unique_ptr<WebFrontEnd>> Open(const char* canvasSelector);
    WebFrontEnd(OpenKey, std::unique_ptr<WebSurface> surface);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Routes input and vibration to the scene; the presenters must outlive the attachment.
    void Attach(engine::Scene& scene, const ScenePresenter* world, const CanvasPresenter* canvas);
    void Detach();
    // The banner that tells the player saving failed (non-owning; cleared on Detach).
    void SetNotice(PlayerNotice* notice);

    // Whether the page is hidden (the game is paused then).
    bool IsPaused() const;
    // True once after the page came back: the caller restarts its frame clock, so coming
    // back never fast-forwards the clinic.
    bool TakeResumed();

    // Draws the attached scene; seconds: since the last frame.
    void Draw(float seconds);

    // For the page's event handlers.
    void OnVisibility(bool hidden);
    void OnBlur();
    WebInput* GetInput() const;
    const WebSurface& GetSurface() const { return *_surface; }

private:
    void RegisterCallbacks();

    std::unique_ptr<WebSurface> _surface;
    std::unique_ptr<WebImGuiLayer> _imgui;
    std::unique_ptr<FrameDrawer> _frame;
    std::unique_ptr<SceneAttachment<WebInput>> _attached;
    bool _resumed = false;
};

}  // namespace frontend
