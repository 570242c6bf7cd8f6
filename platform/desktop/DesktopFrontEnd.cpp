#include "platform/desktop/DesktopFrontEnd.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <vector>

#include "engine/input/Joystick.h"
#include "engine/object/Scene.h"
#include "engine/services/HapticsPlugin.h"
#include "engine/ui/UiCanvas.h"
#include "platform/desktop/GamepadHapticsBackend.h"
#include "platform/desktop/ImGuiLayer.h"
#include "platform/desktop/SdlGamepads.h"
#include "platform/desktop/SdlInput.h"
#include "platform/frame/FrameDrawer.h"
#include "view/input/AppPauseTracker.h"
#include "view/input/PointerRouter.h"

namespace frontend {

namespace {

// The floating joystick's reach at the design size, in points: about a thumb's sweep on a
// phone. It grows with the window like the rest of the canvas.
constexpr float kJoystickRadiusPoints = 75.0f;

}  // namespace

engine::Result<std::unique_ptr<DesktopFrontEnd>> DesktopFrontEnd::Open(
    const WindowSettings& settings) {
    using Outcome = engine::Result<std::unique_ptr<DesktopFrontEnd>>;
    auto window = SdlWindow::Open(settings);
    if (!window) {
        return Outcome::Fail(window.Error());
    }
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

DesktopFrontEnd::DesktopFrontEnd(OpenKey, std::unique_ptr<SdlWindow> window)
    : _window(std::move(window)),
      _frame(std::make_unique<FrameDrawer>()),
      _gamepads(std::make_unique<SdlGamepads>()) {}

DesktopFrontEnd::~DesktopFrontEnd() {
    Detach();
    // GL objects go while the context is still there; the window (and SDL) last.
    _frame.reset();
    _imgui.reset();
    _gamepads.reset();
}

void DesktopFrontEnd::Attach(engine::Scene& scene, bool followFocus, const ScenePresenter* world,
                             const CanvasPresenter* canvas) {
    Detach();
    _scene = &scene;
    _input = std::make_unique<SdlInput>(scene);
    _frame->Show(world, canvas, &_input->GetDragDriver());
    if (followFocus) {
        _pause = std::make_unique<AppPauseTracker>(scene);
    }
    scene.GetModule<engine::HapticsPlugin>().SetBackend<GamepadHapticsBackend>(*_gamepads);
    FollowWindowSize();
}

void DesktopFrontEnd::SetNotice(PlayerNotice* notice) {
    _frame->SetNotice(notice);
}

void DesktopFrontEnd::Detach() {
    if (_scene == nullptr) {
        return;
    }
    _scene->GetModule<engine::HapticsPlugin>().SetBackend(nullptr);
    _input->ReleaseAll();
    _frame->Forget();
    _pause.reset();
    _input.reset();
    _scene = nullptr;
}

bool DesktopFrontEnd::PollEvents(int waitMilliseconds) {
    SDL_Event event;
    bool have = waitMilliseconds > 0 ? SDL_WaitEventTimeout(&event, waitMilliseconds) != 0
                                     : SDL_PollEvent(&event) != 0;
    const WindowGeometry geometry = _window->Geometry();
    for (; have; have = SDL_PollEvent(&event) != 0) {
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
                if (_input) {
                    _input->Handle(event, geometry);
                }
                break;
        }
    }
    if (_closed && _pause) {
        _pause->Quit();
    }
    // Only when the window changed: Draw sizes the canvases every frame anyway (those the
    // game's frame made too), and asking every object for its canvas is not free.
    const WindowGeometry now = _window->Geometry();
    if (now.WindowSize() != _followedSize || now.UiScale() != _followedScale) {
        FollowWindowSize();
    }
    return !_closed;
}

bool DesktopFrontEnd::IsPaused() const {
    return _pause != nullptr && _pause->IsPaused();
}

void DesktopFrontEnd::UpdateCanvases() {
    if (_scene == nullptr) {
        return;
    }
    const glm::vec2 size = _window->Geometry().WindowSize();
    for (engine::UiCanvas* canvas : PointerRouter::ScreenCanvases(*_scene)) {
        canvas->SetScreenSize(size);
    }
}

void DesktopFrontEnd::Draw() {
    const WindowGeometry geometry = _window->Geometry();
    UpdateCanvases();
    _imgui->FollowScale(geometry.UiScale());
    const engine::Camera* camera = _frame->DrawWorld(_scene, geometry.DrawablePixels());
    _imgui->BeginFrame();
    if (_scene != nullptr) {
        _frame->DrawCanvas(*_scene, camera, geometry.WindowSize());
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
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.x, pixels.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    ScreenshotImage image(pixels.x, pixels.y, std::move(rgb));
    image.FlipRows();  // GL reads bottom row first
    return image;
}

void DesktopFrontEnd::HandleWindowEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) {
        // The mobile app life cycle, where SDL has one.
        if (_pause && event.type == SDL_APP_WILLENTERBACKGROUND) {
            _pause->Minimised();
        } else if (_pause && event.type == SDL_APP_DIDENTERFOREGROUND) {
            _pause->Restored();
        }
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys and buttons let go while away never come up here: let go of them now.
            if (_input) {
                _input->ReleaseAll();
            }
            if (_pause) {
                _pause->FocusLost();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (_pause) {
                _pause->FocusGained();
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (_pause) {
                _pause->Minimised();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (_pause) {
                _pause->Restored();
            }
            break;
        default:
            break;
    }
}

void DesktopFrontEnd::FollowWindowSize() {
    if (_scene == nullptr) {
        return;
    }
    const WindowGeometry geometry = _window->Geometry();
    _followedSize = geometry.WindowSize();
    _followedScale = geometry.UiScale();
    _scene->GetModule<engine::Joystick>().handleRadius = kJoystickRadiusPoints * _followedScale;
    UpdateCanvases();
}

}  // namespace frontend
