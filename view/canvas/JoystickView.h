#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace frontend {

// The floating joystick as drawn: a ring where the drag began and a knob deflected from its
// centre, in window pixels (origin top-left, y down).
struct JoystickView {
    glm::vec2 centre{0.0f};
    float ringRadius = 0.0f;  // pixels: the joystick's full deflection
    glm::vec2 knob{0.0f};
    float knobRadius = 0.0f;  // pixels

    // Knob size as a share of the ring's.
    static constexpr float kKnobShare = 0.42f;

    // The view of a drag that began at dragOrigin (engine screen pixels, y up) with the
    // joystick's deflection (length 0..1, x right, y up the screen; longer is clamped) and
    // full-deflection radius (pixels; <= 0 or not finite gives no view), on a window
    // screenHeight pixels high. Empty while no drag is going on.
    static std::optional<JoystickView> ForDrag(bool dragging, glm::vec2 dragOrigin,
                                               glm::vec2 direction, float handleRadius,
                                               float screenHeight);
};

}  // namespace frontend
