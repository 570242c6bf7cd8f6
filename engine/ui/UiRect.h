#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle on a canvas, in canvas units with the origin at the canvas's
// bottom-left corner and y up.
struct UiRect {
    glm::vec2 min{0.0f};  // bottom-left corner
    glm::vec2 max{0.0f};  // top-right corner, >= min

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Half-open, so two rects that share an edge never both hold a point on it.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
};

}  // namespace engine
