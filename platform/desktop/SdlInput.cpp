/*
 * Routes SDL events to the scene's joystick drivers and to the pointer router. Handle sorts an
 * event by type and passes it to one of four handlers, whose result says whether the event was
 * used. Mouse and finger positions go through WindowGeometry first, so the router gets both as
 * screen points. Controller events update a table with one stick per pad, from which a single
 * steering position is worked out again each time. ReleaseAll drops what is held on every one of
 * these routes.
 */
#include "platform/desktop/SdlInput.h"

#include <glm/geometric.hpp>

#include "engine/input/Joystick.h"
#include "engine/input/JoystickDragDriver.h"
#include "engine/object/Scene.h"
#include "platform/desktop/GamepadStickDriver.h"
#include "view/input/WindowGeometry.h"

namespace frontend {

// The drivers are kept as references, so they must outlive this object. _pointers is built from
// _drag, which relies on _drag being declared before it: members are initialised in declaration
// order.
SdlInput::SdlInput(engine::Scene& scene)
    : _drag(scene.GetModule<engine::Joystick>().AddDriver<engine::JoystickDragDriver>()),
      _keyboard(scene.GetModule<engine::Joystick>().AddDriver<engine::JoystickKeyboardDriver>()),
      _gamepad(scene.GetModule<engine::Joystick>().AddDriver<GamepadStickDriver>()),
      _pointers(scene, _drag) {}

bool SdlInput::Handle(const SDL_Event& event, const WindowGeometry& geometry) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return HandleMouse(event, geometry);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return HandleFinger(event, geometry);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event);
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEREMOVED:
            return HandleController(event);
        default:
            return false;
    }
}

void SdlInput::ReleaseAll() {
    _pointers.CancelAll();
    _keyboard.ReleaseAll();
    // The sticks' last positions are forgotten too: a pad that was held when the focus went
    // reports its next position when it moves again.
    _sticks.clear();
    // Clearing the table does not reach the driver, so it has to be told separately.
    _gamepad.ReleaseStick();
}

std::optional<engine::JoystickKeyboardDriver::Key> SdlInput::JoystickKey(SDL_Scancode key) {
    using Key = engine::JoystickKeyboardDriver::Key;
    switch (key) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

bool SdlInput::HandleMouse(const SDL_Event& event, const WindowGeometry& geometry) {
    // SDL also reports every touch as a mouse; the fingers are handled as themselves.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        _pointers.Move(PointerRouter::kMouse,
                       geometry.MouseToScreen({event.motion.x, event.motion.y}));
        return true;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
    }
    const glm::vec2 point = geometry.MouseToScreen({event.button.x, event.button.y});
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        _pointers.Down(PointerRouter::kMouse, point);
    } else {
        _pointers.Up(PointerRouter::kMouse, point);
    }
    return true;
}

bool SdlInput::HandleFinger(const SDL_Event& event, const WindowGeometry& geometry) {
    const PointerRouter::PointerId finger = event.tfinger.fingerId;
    // SDL gives finger positions as fractions of the window, 0 to 1, not in window units like the
    // mouse, hence a conversion of their own.
    const glm::vec2 point = geometry.TouchToScreen({event.tfinger.x, event.tfinger.y});
    switch (event.type) {
        case SDL_FINGERDOWN:
            _pointers.Down(finger, point);
            break;
        case SDL_FINGERMOTION:
            _pointers.Move(finger, point);
            break;
        // Handle sends just three finger types here, so what is left is SDL_FINGERUP.
        default:
            _pointers.Up(finger, point);
            break;
    }
    return true;
}

bool SdlInput::HandleKey(const SDL_Event& event) {
    const auto key = JoystickKey(event.key.keysym.scancode);
    if (!key) {
        return false;
    }
    // Auto-repeat is not filtered out: a key held down can bring several KeyDown calls before its
    // KeyUp.
    if (event.type == SDL_KEYDOWN) {
        _keyboard.KeyDown(*key);
    } else {
        _keyboard.KeyUp(*key);
    }
    return true;
}

bool SdlInput::HandleController(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Falls through to the choice below, so if the pad that was steering is unplugged, another
        // takes over or the stick returns to zero.
        _sticks.erase(event.cdevice.which);
    } else {
        const SDL_GameControllerAxis axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
        if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) {
            return false;
        }
        // An axis event carries one axis; the other keeps its last reported value. A pad not yet
        // in the table starts at (0, 0).
        glm::ivec2& stick = _sticks[event.caxis.which];
        (axis == SDL_CONTROLLER_AXIS_LEFTX ? stick.x : stick.y) = event.caxis.value;
    }
    // With two pads plugged in, the one pushed furthest steers: a pad lying on the desk
    // reports small drifts that must not cut off the one in the player's hands.
    glm::vec2 steer{0.0f};
    // Positions are compared, never added: with lengths 0.2 and 0.9 the second is passed on whole.
    // With no pads, or all of them centred, steer stays zero, and that is what lets go of the
    // stick.
    for (const auto& [pad, stick] : _sticks) {
        const glm::vec2 position = GamepadStickDriver::FromControllerAxes(stick.x, stick.y);
        if (glm::length(position) > glm::length(steer)) {
            steer = position;
        }
    }
    _gamepad.SetStick(steer);
    return true;
}

}  // namespace frontend
