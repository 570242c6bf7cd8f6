/*
 * Places the on-screen stick from a drag given in y-up pixels, flipping both the origin and the
 * deflection; nothing is kept between calls.
 */
#include "view/canvas/JoystickView.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace frontend {

std::optional<JoystickView> JoystickView::ForDrag(bool dragging, glm::vec2 dragOrigin,
                                                  glm::vec2 direction, float handleRadius,
                                                  float screenHeight) {
    if (!dragging || !(handleRadius > 0.0f) || !std::isfinite(handleRadius)) {
        return std::nullopt;
    }
    glm::vec2 deflection = direction;
    if (!std::isfinite(deflection.x) || !std::isfinite(deflection.y)) {
        deflection = glm::vec2(0.0f);
    }
    const float length = glm::length(deflection);
    // Only longer pushes are scaled, so (3, 4) becomes (0.6, 0.8) and a half push stays half; a
    // zero vector never reaches the division.
    if (length > 1.0f) {
        deflection /= length;
    }
    JoystickView view;
    view.centre = {dragOrigin.x, screenHeight - dragOrigin.y};
    view.ringRadius = handleRadius;
    // Up the screen is up in the engine and down in window rows.
    view.knob = view.centre + glm::vec2(deflection.x, -deflection.y) * handleRadius;
    view.knobRadius = handleRadius * kKnobShare;
    return view;
}

}  // namespace frontend
