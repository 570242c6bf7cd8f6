#pragma once

#include <glm/vec2.hpp>

namespace frontend {

// Where an element lands in the window: a parallelogram given by its bottom-left corner and
// the two edges from there, in window pixels (origin top-left, y down). Unit coordinates
// (u, v) run 0..1 across it with v growing up the element, as canvas coordinates do, so
// shapes are described once in a unit square and land anywhere, scaled or turned.
struct ElementFrame {
    glm::vec2 origin{0.0f};  // the element's bottom-left corner
    glm::vec2 xAxis{0.0f};   // from there to the bottom-right corner
    glm::vec2 yAxis{0.0f};   // from there to the top-left corner (points up: negative y)

    glm::vec2 Map(glm::vec2 unit) const { return origin + unit.x * xAxis + unit.y * yAxis; }
    glm::vec2 Centre() const { return Map({0.5f, 0.5f}); }
    // Edge lengths in pixels.
    glm::vec2 Size() const;
    // Neither turned nor mirrored: x runs right and y runs up the screen.
    bool IsUpright() const;
    // The axis-aligned box around the frame: top-left and bottom-right corners.
    glm::vec2 BoundsMin() const;
    glm::vec2 BoundsMax() const;
    // The part between two unit points (min below and left of max).
    ElementFrame Sub(glm::vec2 unitMin, glm::vec2 unitMax) const;
    // The largest centred part whose sides are equally long on the screen, for icons that
    // must not be stretched.
    ElementFrame FitSquare() const;
    // Grown (or, negative, shrunk) by the given pixels on every side.
    ElementFrame Inflated(float pixels) const;
    // Moved by a window-pixel offset.
    ElementFrame Moved(glm::vec2 pixels) const;
};

}  // namespace frontend
