/*
 * Forwards each call with the driver itself as identity. Joystick befriends only this base, so
 * derived drivers must go through these methods.
 */
#include "engine/input/JoystickDriver.h"

#include "engine/input/Joystick.h"

namespace engine {

bool JoystickDriver::HoldsJoystick() const {
    return _joystick.IsHeldBy(*this);
}

void JoystickDriver::OnFrameBegin(const Time&) {}

bool JoystickDriver::Grab() {
    return _joystick.Grab(*this);
}

void JoystickDriver::Deflect(glm::vec2 deflection) {
    _joystick.Deflect(*this, deflection);
}

void JoystickDriver::Release() {
    _joystick.Release(*this);
}

}  // namespace engine
