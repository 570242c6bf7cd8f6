#include "platform/web/WebFrontEnd.h"

#include <emscripten/html5.h>

#include "engine/input/Joystick.h"
#include "engine/object/Scene.h"
#include "engine/services/HapticsPlugin.h"
#include "engine/ui/UiCanvas.h"
#include "platform/frame/FrameDrawer.h"
#include "platform/web/WebHapticsBackend.h"
#include "platform/web/WebImGuiLayer.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebSurface.h"
#include "view/input/AppPauseTracker.h"
#include "view/input/PointerRouter.h"

namespace frontend {

namespace {

constexpr const char* kCanvas = "#canvas";
// The floating joystick's reach at the design size, in points, as on the desktop.
constexpr float kJoystickRadiusPoints = 75.0f;

WebFrontEnd& Of(void* userData) {
    return *static_cast<WebFrontEnd*>(userData);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    WebFrontEnd& page = Of(userData);
    return page.GetInput() != nullptr &&
           page.GetInput()->Touch(type, *event, page.GetSurface().Geometry());
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    WebFrontEnd& page = Of(userData);
    return page.GetInput() != nullptr &&
           page.GetInput()->Mouse(type, *event, page.GetSurface().Geometry());
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    WebFrontEnd& page = Of(userData);
    return page.GetInput() != nullptr && page.GetInput()->Key(type, *event);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    Of(userData).OnVisibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnFocusOut(int, const EmscriptenFocusEvent*, void* userData) {
    Of(userData).OnBlur();
    return EM_FALSE;
}

}  // namespace

engine::Result<std::unique_ptr<WebFrontEnd>> WebFrontEnd::Open(const char* canvasSelector) {
    using Outcome = engine::Result<std::unique_ptr<WebFrontEnd>>;
    auto surface = WebSurface::Open(canvasSelector);
    if (!surface) {
        return Outcome::Fail(surface.Error());
    }
    auto page = std::make_unique<WebFrontEnd>(OpenKey{}, std::move(surface).Value());
    auto imgui = WebImGuiLayer::Create(page->_surface->Geometry().UiScale());
    if (!imgui) {
        return Outcome::Fail(imgui.Error());
    }
    page->_imgui = std::move(imgui).Value();
    const engine::Status frame = page->_frame->Init();
    if (!frame) {
        return Outcome::Fail(frame.Error());
    }
    page->RegisterCallbacks();
    return Outcome::Ok(std::move(page));
}

WebFrontEnd::WebFrontEnd(OpenKey, std::unique_ptr<WebSurface> surface)
    : _surface(std::move(surface)), _frame(std::make_unique<FrameDrawer>()) {}

WebFrontEnd::~WebFrontEnd() {
    emscripten_html5_remove_all_event_listeners();
    Detach();
    _frame.reset();
    _imgui.reset();
    _surface.reset();
}

void WebFrontEnd::RegisterCallbacks() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Released anywhere on the page, so a drag that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibilityChange);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocusOut);
}

void WebFrontEnd::Attach(engine::Scene& scene, const ScenePresenter* world,
                         const CanvasPresenter* canvas) {
    Detach();
    _scene = &scene;
    _input = std::make_unique<WebInput>(scene);
    _frame->Show(world, canvas, &_input->GetDragDriver());
    _pause = std::make_unique<AppPauseTracker>(scene);
    scene.GetModule<engine::HapticsPlugin>().SetBackend<WebHapticsBackend>();
    FollowSize();
}

void WebFrontEnd::SetNotice(PlayerNotice* notice) {
    _frame->SetNotice(notice);
}

void WebFrontEnd::Detach() {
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

bool WebFrontEnd::IsPaused() const {
    return _pause != nullptr && _pause->IsPaused();
}

bool WebFrontEnd::TakeResumed() {
    const bool resumed = _resumed;
    _resumed = false;
    return resumed;
}

void WebFrontEnd::OnVisibility(bool hidden) {
    if (_pause == nullptr) {
        return;
    }
    if (hidden) {
        _input->ReleaseAll();
        // The pause stores the session's values; the flush then takes them to storage, as
        // a hidden page may never be shown again.
        _pause->Minimised();
        WebPage::FlushSave();
    } else {
        _pause->Restored();
        _resumed = true;
    }
}

void WebFrontEnd::OnBlur() {
    // Keys and fingers let go while away never come up here.
    if (_input) {
        _input->ReleaseAll();
    }
}

void WebFrontEnd::FollowSize() {
    _surface->Fit();
    if (_scene == nullptr) {
        return;
    }
    const WindowGeometry geometry = _surface->Geometry();
    _scene->GetModule<engine::Joystick>().handleRadius = kJoystickRadiusPoints * geometry.UiScale();
    for (engine::UiCanvas* canvas : PointerRouter::ScreenCanvases(*_scene)) {
        canvas->SetScreenSize(geometry.WindowSize());
    }
}

void WebFrontEnd::Draw(float seconds) {
    FollowSize();
    const WindowGeometry geometry = _surface->Geometry();
    _imgui->FollowScale(geometry.UiScale());
    const engine::Camera* camera = _frame->DrawWorld(_scene, geometry.DrawablePixels());
    const bool down = _input != nullptr && _input->PointerDown();
    const glm::vec2 pointer = _input != nullptr ? _input->PointerPosition() : glm::vec2(-1.0f);
    _imgui->BeginFrame(geometry, seconds, pointer, down);
    if (_scene != nullptr) {
        _frame->DrawCanvas(*_scene, camera, geometry.WindowSize());
    }
    _imgui->EndFrame();
}

}  // namespace frontend
