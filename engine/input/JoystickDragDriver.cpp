/*
 * Turns one pointer's press, moves and lift into a joystick drag. PointerDown fixes the origin,
 * PointerMove derives the offset and deflection from it, and PointerUp ends the drag through
 * Cancel.
 */
#include "engine/input/JoystickDragDriver.h"

#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/input/Joystick.h"

namespace engine {

JoystickDragDriver::JoystickDragDriver(Joystick& joystick) : JoystickDriver(joystick) {}

void JoystickDragDriver::PointerDown(glm::vec2 point, int pointerId) {
    // _tracking is tested first because Grab also returns true to the current holder; without it a
    // second finger would move the origin.
    if (_tracking || !Grab()) {
        return;
    }
    _tracking = true;
    _pointerId = pointerId;
    _origin = point;
    _offset = glm::vec2(0.0f);
}

void JoystickDragDriver::PointerMove(glm::vec2 point, int pointerId) {
    if (!_tracking || pointerId != _pointerId) {
        return;
    }
    _offset = ClampedOffset(point);
    Deflect(_offset / GetJoystick().handleRadius);
}

void JoystickDragDriver::PointerUp(int pointerId) {
    if (_tracking && pointerId == _pointerId) {
        Cancel();
    }
}

void JoystickDragDriver::Cancel() {
    if (!_tracking) {
        return;
    }
    // Cleared before Release, whose OnDragEnd handlers then see the drag as over.
    _tracking = false;
    _offset = glm::vec2(0.0f);
    Release();
}

glm::vec2 JoystickDragDriver::HandlePosition() const {
    return _origin + _offset;
}

glm::vec2 JoystickDragDriver::ClampedOffset(glm::vec2 point) const {
    const float radius = GetJoystick().handleRadius;
    ENGINE_ASSERT(radius > 0.0f, "Joystick::handleRadius must be a positive number of pixels");
    const glm::vec2 offset = point - _origin;
    const float length = glm::length(offset);
    // With radius 100, an offset of (300, 400) has length 500 and shrinks to (60, 80).
    return length > radius ? offset * (radius / length) : offset;
}

}  // namespace engine
