#pragma once

#include <glm/vec2.hpp>

#include "engine/input/JoystickDriver.h"

namespace engine {

// A floating joystick under a finger or the mouse: pressing anywhere puts the stick's
// centre there and starts a drag; moving sets the deflection from that centre, full at
// Joystick::handleRadius pixels and clamped beyond; lifting ends the drag.
//
// Points are screen pixels with the origin at the bottom-left and y up (as Camera's screen
// points), so moving up the screen deflects the stick forward. Only the pointer that
// started the drag moves and ends it; a press while a drag is going on (a second finger,
// or another driver's drag) is ignored.
class JoystickDragDriver final : public JoystickDriver {
public:
    explicit JoystickDragDriver(Joystick& joystick);

    void PointerDown(glm::vec2 point, int pointerId = 0);
    void PointerMove(glm::vec2 point, int pointerId = 0);
    void PointerUp(int pointerId = 0);
    // Ends the drag without a pointer going up (the window lost focus, the touch was
    // cancelled).
    void Cancel();

    bool IsTracking() const { return _tracking; }
    // Where the drag began, screen pixels; meaningful while tracking.
    glm::vec2 Origin() const { return _origin; }
    // Where to draw the stick's handle: the pointer, held within the radius of the origin.
    glm::vec2 HandlePosition() const;

private:
    glm::vec2 ClampedOffset(glm::vec2 point) const;

    bool _tracking = false;
    int _pointerId = 0;
    glm::vec2 _origin{0.0f};
    glm::vec2 _offset{0.0f};  // pixels from the origin, within the radius
};

}  // namespace engine
