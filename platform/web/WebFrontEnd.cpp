/*
 * Ties the browser's events and frames to the attached scene. Open builds the parts and then
 * registers the event handlers, which get the page back through their user data and pass events to
 * the scene's input. Draw refits the canvas, draws the world and then lays the ImGui canvas over
 * it. Going hidden releases input, pauses the scene and flushes the save; coming back leaves a
 * mark that TakeResumed hands out once.
 */
#include "platform/web/WebFrontEnd.h"

#include <emscripten/html5.h>

#include "platform/frame/FrameDrawer.h"
#include "platform/frame/SceneAttachment.h"
#include "platform/web/WebHapticsBackend.h"
#include "platform/web/WebImGuiLayer.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebSurface.h"

namespace frontend {

namespace {

constexpr const char* kCanvas = "#canvas";

// The user data is the `this` that RegisterCallbacks passed, so the page must stay at one address
// while its handlers are registered.
WebFrontEnd& Of(void* userData) {
    return *static_cast<WebFrontEnd*>(userData);
}

// A handler's result tells the browser whether the event was used: true suppresses its default
// action. With no input there is nothing to steer, so the event is left to the page.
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

// Only a key the input takes is kept from the browser, so an arrow key does not scroll the page
// while other keys keep their usual effect.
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
    // From here the page owns the surface, so a failure further down cleans up through the
    // destructor, which copes with an ImGui layer that was never made.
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
    // Last, so that no event can reach a page that is only partly built. The handlers keep the raw
    // pointer, which stays valid when the unique_ptr is moved to the caller.
    page->RegisterCallbacks();
    return Outcome::Ok(std::move(page));
}

WebFrontEnd::WebFrontEnd(OpenKey, std::unique_ptr<WebSurface> surface)
    : _surface(std::move(surface)),
      _frame(std::make_unique<FrameDrawer>()),
      _attached(std::make_unique<SceneAttachment<WebInput>>(*_frame)) {}

WebFrontEnd::~WebFrontEnd() {
    // First, because the handlers hold a raw pointer to this object. The call removes every
    // listener set through Emscripten's HTML5 API, not just the ones registered here.
    emscripten_html5_remove_all_event_listeners();
    // The scene goes while the frame it is shown in is still there.
    _attached.reset();
    _frame.reset();
    // The ImGui layer's shutdown still makes GL calls, so the surface goes after it.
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
    // Key events go to the element that has the focus, which need not be the canvas, so they are
    // caught at the window.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibilityChange);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocusOut);
}

void WebFrontEnd::Attach(engine::Scene& scene, const ScenePresenter* world,
                         const CanvasPresenter* canvas) {
    // The canvas is fitted before its geometry is read, so the scene starts with the present size
    // and not that of the last drawn frame.
    _surface->Fit();
    _attached->Attach(scene, _surface->Geometry(), /*followFocus=*/true,
                      std::make_unique<WebHapticsBackend>(), world, canvas);
}

void WebFrontEnd::SetNotice(PlayerNotice* notice) {
    _frame->SetNotice(notice);
}

void WebFrontEnd::Detach() {
    _attached->Detach();
}

bool WebFrontEnd::IsPaused() const {
    return _attached->IsPaused();
}

WebInput* WebFrontEnd::GetInput() const {
    return _attached->GetInput();
}

// Reading clears the mark, so two calls after one return give true and then false.
bool WebFrontEnd::TakeResumed() {
    const bool resumed = _resumed;
    _resumed = false;
    return resumed;
}

void WebFrontEnd::OnVisibility(bool hidden) {
    AppPauseTracker* pause = _attached->GetPause();
    if (pause == nullptr) {
        return;
    }
    if (hidden) {
        // Held keys and fingers are let go before the pause, since their release may happen where
        // the page cannot hear it.
        _attached->GetInput()->ReleaseAll();
        // The pause stores the session's values; the flush then takes them to storage, as
        // a hidden page may never be shown again.
        pause->Minimised();
        WebPage::FlushSave();
    } else {
        pause->Restored();
        // Set only with a scene attached; without one the early return leaves the mark as it was.
        _resumed = true;
    }
}

void WebFrontEnd::OnBlur() {
    // Keys and fingers let go while away never come up here.
    if (WebInput* input = _attached->GetInput()) {
        input->ReleaseAll();
    }
}

void WebFrontEnd::Draw(float seconds) {
    // The page can be resized, rotated or zoomed between any two frames; and the canvases
    // the game's frame made need their size too.
    _surface->Fit();
    // One copy serves the whole frame, so the world, the canvas and the pointer agree on the size.
    const WindowGeometry geometry = _surface->Geometry();
    _attached->Fit(geometry);
    // May replace the font texture, so it has to come before BeginFrame.
    _imgui->FollowScale(geometry.UiScale());
    engine::Scene* scene = _attached->GetScene();
    const engine::Camera* camera = _frame->DrawWorld(scene, geometry.DrawablePixels());
    const WebInput* input = _attached->GetInput();
    const bool down = input != nullptr && input->PointerDown();
    // Without input the pointer is put at (-1, -1), just outside the canvas's top-left corner.
    const glm::vec2 pointer = input != nullptr ? input->PointerPosition() : glm::vec2(-1.0f);
    // Begun and ended even without a scene, as ImGui needs each new frame to be closed before the
    // next.
    _imgui->BeginFrame(geometry, seconds, pointer, down);
    if (scene != nullptr) {
        _frame->DrawCanvas(*scene, camera, geometry.WindowSize());
    }
    _imgui->EndFrame();
}

}  // namespace frontend
