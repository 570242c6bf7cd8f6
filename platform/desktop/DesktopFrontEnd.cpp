/*
 * Joins one window to the scene shown in it. PollEvents hands each SDL event to ImGui and the
 * gamepads, then to the pause tracker or the scene's input; Draw renders the world and the canvas
 * into the back buffer, which Present swaps or Capture reads. What belongs to the scene is reached
 * through _attached, whose input and pause pointers are checked for null before use. The window's
 * geometry is asked for anew in each call that needs it and not kept here.
 */
#include "platform/desktop/DesktopFrontEnd.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <vector>

#include "platform/desktop/GamepadHapticsBackend.h"
#include "platform/desktop/ImGuiLayer.h"
#include "platform/desktop/SdlGamepads.h"
#include "platform/desktop/SdlInput.h"
#include "platform/frame/FrameDrawer.h"
#include "platform/frame/SceneAttachment.h"

namespace frontend {

engine::Result<std::unique_ptr<DesktopFrontEnd>> DesktopFrontEnd::Open(
    const WindowSettings& settings) {
    using Outcome = engine::Result<std::unique_ptr<DesktopFrontEnd>>;
    auto window = SdlWindow::Open(settings);
    if (!window) {
        return Outcome::Fail(window.Error());
    }
    // The front end is built before ImGui and the frame drawer start, so a failure in either
    // returns through its destructor, which takes down whatever exists by then. After a failed
    // ImGuiLayer::Create, _imgui is still null and its reset does nothing.
    auto frontEnd = std::make_unique<DesktopFrontEnd>(OpenKey{}, std::move(window).Value());
    auto imgui = ImGuiLayer::Create(*frontEnd->_window, frontEnd->_window->Geometry().UiScale());
    if (!imgui) {
        return Outcome::Fail(imgui.Error());
    }
    frontEnd->_imgui = std::move(imgui).Value();
    const engine::Status frame = frontEnd->_frame->Init();
    if (!frame) {
        return Outcome::Fail(frame.Error());
    }
    return Outcome::Ok(std::move(frontEnd));
}

// Members are initialised in the order the header declares them, whatever the order of this list.
// _attached is built from *_frame, so _frame must stay declared above it.
DesktopFrontEnd::DesktopFrontEnd(OpenKey, std::unique_ptr<SdlWindow> window)
    : _window(std::move(window)),
      _frame(std::make_unique<FrameDrawer>()),
      _gamepads(std::make_unique<SdlGamepads>()),
      _attached(std::make_unique<SceneAttachment<SdlInput>>(*_frame)) {}

DesktopFrontEnd::~DesktopFrontEnd() {
    // The scene goes while the frame it is shown in is still there, GL objects while the
    // context is; the window (and SDL) last.
    _attached.reset();
    _frame.reset();
    _imgui.reset();
    // The rumble backend handed over in Attach holds a reference to the gamepads, so they may go
    // only after _attached.
    _gamepads.reset();
}

void DesktopFrontEnd::Attach(engine::Scene& scene, bool followFocus, const ScenePresenter* world,
                             const CanvasPresenter* canvas) {
    _attached->Attach(scene, _window->Geometry(), followFocus,
                      std::make_unique<GamepadHapticsBackend>(*_gamepads), world, canvas);
}

void DesktopFrontEnd::SetNotice(PlayerNotice* notice) {
    _frame->SetNotice(notice);
}

void DesktopFrontEnd::Detach() {
    _attached->Detach();
}

bool DesktopFrontEnd::PollEvents(int waitMilliseconds) {
    SDL_Event event;
    // Only this first fetch may block; the loop below drains the rest of the queue without
    // waiting. With waitMilliseconds at 16 and no event arriving, have is false after about 16 ms
    // and the loop is skipped.
    bool have = waitMilliseconds > 0 ? SDL_WaitEventTimeout(&event, waitMilliseconds) != 0
                                     : SDL_PollEvent(&event) != 0;
    const WindowGeometry geometry = _window->Geometry();
    for (; have; have = SDL_PollEvent(&event) != 0) {
        // ImGui and the gamepads get every event, before the switch decides who else does.
        _imgui->ProcessEvent(event);
        _gamepads->Handle(event);
        switch (event.type) {
            case SDL_QUIT:
                _closed = true;
                break;
            case SDL_WINDOWEVENT:
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                HandleWindowEvent(event);
                break;
            default:
                if (SdlInput* input = _attached->GetInput()) {
                    input->Handle(event, geometry);
                }
                break;
        }
    }
    AppPauseTracker* pause = _attached->GetPause();
    // The tracker is told after the queue is drained, so events queued behind the quit are still
    // handled first. _closed is never cleared, so later calls return false as well.
    if (_closed && pause != nullptr) {
        pause->Quit();
    }
    // Only when the window changed: Draw sizes the canvases every frame anyway (those the
    // game's frame made too).
    _attached->FitIfChanged(_window->Geometry());
    return !_closed;
}

bool DesktopFrontEnd::IsPaused() const {
    return _attached->IsPaused();
}

void DesktopFrontEnd::UpdateCanvases() {
    _attached->SizeCanvases(_window->Geometry());
}

void DesktopFrontEnd::Draw() {
    const WindowGeometry geometry = _window->Geometry();
    _attached->SizeCanvases(geometry);
    // Fonts may be rebuilt here, so this has to come before BeginFrame.
    _imgui->FollowScale(geometry.UiScale());
    engine::Scene* scene = _attached->GetScene();
    const engine::Camera* camera = _frame->DrawWorld(scene, geometry.DrawablePixels());
    // The ImGui frame is opened and closed even without a scene, which keeps NewFrame and Render
    // paired.
    _imgui->BeginFrame();
    if (scene != nullptr) {
        _frame->DrawCanvas(*scene, camera, geometry.WindowSize());
    }
    _imgui->EndFrame();
}

void DesktopFrontEnd::DrawEmpty() {
    FrameDrawer::DrawBackdrop(_window->Geometry().DrawablePixels());
}

SceneRenderer::FrameCounts DesktopFrontEnd::WorldCounts() const {
    return _frame->WorldCounts();
}

void DesktopFrontEnd::Present() {
    _window->Swap();
}

void DesktopFrontEnd::Finish() {
    glFinish();
}

ScreenshotImage DesktopFrontEnd::Capture() const {
    const glm::ivec2 pixels = _window->Geometry().DrawablePixels();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(pixels.x) *
                                  static_cast<std::size_t>(pixels.y) * ScreenshotImage::kChannels);
    // The back buffer's contents are undefined after a swap, so a capture has to come after Draw
    // and before Present.
    glReadBuffer(GL_BACK);
    // Rows in the buffer are tightly packed, while GL pads them to 4 bytes by default. At 5 pixels
    // wide a row is 15 bytes; padded to 16, the read would run past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.x, pixels.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    ScreenshotImage image(pixels.x, pixels.y, std::move(rgb));
    image.FlipRows();  // GL reads bottom row first
    return image;
}

void DesktopFrontEnd::HandleWindowEvent(const SDL_Event& event) {
    AppPauseTracker* pause = _attached->GetPause();
    if (event.type != SDL_WINDOWEVENT) {
        // The mobile app life cycle, where SDL has one.
        if (pause != nullptr && event.type == SDL_APP_WILLENTERBACKGROUND) {
            pause->Minimised();
        } else if (pause != nullptr && event.type == SDL_APP_DIDENTERFOREGROUND) {
            pause->Restored();
        }
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys and buttons let go while away never come up here: let go of them now.
            if (SdlInput* input = _attached->GetInput()) {
                input->ReleaseAll();
            }
            if (pause != nullptr) {
                pause->FocusLost();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (pause != nullptr) {
                pause->FocusGained();
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        // Hiding is passed on as minimising, and showing or maximising as restoring, so the
        // tracker has just two window states to follow.
        case SDL_WINDOWEVENT_HIDDEN:
            if (pause != nullptr) {
                pause->Minimised();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (pause != nullptr) {
                pause->Restored();
            }
            break;
        default:
            break;
    }
}

}  // namespace frontend
