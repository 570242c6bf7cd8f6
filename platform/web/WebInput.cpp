/*
 * Turns the page's touch, mouse and key events into calls on the pointer router and the joystick's
 * keyboard driver. One finger is followed at a time, from its start to its end or cancel, and the
 * mouse goes through the same router under its own id. Each handler returns whether the event was
 * used. ReleaseAll drops whatever is held when the page loses sight of the player.
 */
#include "platform/web/WebInput.h"

#include <cstring>

#include "engine/input/Joystick.h"
#include "engine/input/JoystickDragDriver.h"
#include "engine/object/Scene.h"
#include "view/input/WindowGeometry.h"

namespace frontend {

namespace {

// Passes the touch on as a fraction of the canvas: x 100 on a canvas 400 wide becomes 0.25.
glm::vec2 TouchPoint(const EmscriptenTouchPoint& touch, const WindowGeometry& geometry) {
    const glm::vec2 size = geometry.WindowSize();
    return geometry.TouchToScreen(
        {static_cast<float>(touch.targetX) / size.x, static_cast<float>(touch.targetY) / size.y});
}

}  // namespace

// Adds two drivers to the scene's joystick. The router is given the drag driver, so _drag has to
// be initialised before _pointers.
WebInput::WebInput(engine::Scene& scene)
    : _drag(scene.GetModule<engine::Joystick>().AddDriver<engine::JoystickDragDriver>()),
      _keyboard(scene.GetModule<engine::Joystick>().AddDriver<engine::JoystickKeyboardDriver>()),
      _pointers(scene, _drag) {}

bool WebInput::Touch(int eventType, const EmscriptenTouchEvent& event,
                     const WindowGeometry& geometry) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The list also holds fingers that merely rest on the screen; the changed ones are what
        // the event is about.
        if (!touch.isChanged) {
            continue;
        }
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // A second finger is ignored while the first is down. It is not taken up when the
            // first lifts either, as only a new touch start claims the place.
            if (!_finger) {
                _finger = touch.identifier;
                _pointer = {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
                _pointers.Down(touch.identifier, TouchPoint(touch, geometry));
            }
            continue;
        }
        if (!_finger || *_finger != touch.identifier) {
            continue;
        }
        _pointer = {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
        switch (eventType) {
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                _pointers.Move(touch.identifier, TouchPoint(touch, geometry));
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                _pointers.Up(touch.identifier, TouchPoint(touch, geometry));
                _finger.reset();
                break;
            default:  // cancelled by the browser: nothing is pressed
                _pointers.CancelAll();
                _finger.reset();
                break;
        }
    }
    // Used in every case, which also keeps the browser from sending mouse events that would repeat
    // the tap.
    return true;
}

bool WebInput::Mouse(int eventType, const EmscriptenMouseEvent& event,
                     const WindowGeometry& geometry) {
    _pointer = {static_cast<float>(event.targetX), static_cast<float>(event.targetY)};
    const glm::vec2 point = geometry.MouseToScreen({event.targetX, event.targetY});
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            _pointers.Move(PointerRouter::kMouse, point);
            return false;
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Button 0 is the main one; the others are left to the browser.
            if (event.button != 0) {
                return false;
            }
            _mouseDown = true;
            _pointers.Down(PointerRouter::kMouse, point);
            return true;
        default:
            // Releases are heard from the whole page, so one whose press did not begin on the
            // canvas, or was dropped by ReleaseAll, is passed over.
            if (event.button != 0 || !_mouseDown) {
                return false;
            }
            _mouseDown = false;
            _pointers.Up(PointerRouter::kMouse, point);
            return true;
    }
}

bool WebInput::Key(int eventType, const EmscriptenKeyboardEvent& event) {
    const auto key = JoystickKey(event.code);
    if (!key) {
        return false;
    }
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN) {
        // The browser repeats this event while a key is held, so the driver can be told of the
        // same key several times before its release.
        _keyboard.KeyDown(*key);
    } else {
        _keyboard.KeyUp(*key);
    }
    return true;
}

void WebInput::ReleaseAll() {
    _pointers.CancelAll();
    _keyboard.ReleaseAll();
    // With the finger forgotten, its later moves and its end are ignored; the player has to touch
    // again.
    _finger.reset();
    _mouseDown = false;
}

// Compares the whole code, case included: "KeyW" gives W, while "Space" gives nothing and stays
// with the browser.
std::optional<engine::JoystickKeyboardDriver::Key> WebInput::JoystickKey(const char* code) {
    using Key = engine::JoystickKeyboardDriver::Key;
    // By position (KeyboardEvent.code), so W A S D sit under the same fingers on any layout.
    static constexpr struct {
        const char* code;
        Key key;
    } kKeys[] = {{"KeyW", Key::W},         {"KeyA", Key::A},          {"KeyS", Key::S},
                 {"KeyD", Key::D},         {"ArrowUp", Key::Up},      {"ArrowLeft", Key::Left},
                 {"ArrowDown", Key::Down}, {"ArrowRight", Key::Right}};
    for (const auto& entry : kKeys) {
        if (std::strcmp(entry.code, code) == 0) {
            return entry.key;
        }
    }
    return std::nullopt;
}

}  // namespace frontend
