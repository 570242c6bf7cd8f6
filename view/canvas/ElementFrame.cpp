/*
 * Works out sizes, orientation, bounds and derived frames for a parallelogram stored as a corner
 * and two edge vectors. The methods only read the frame and return new values, so calls can be
 * chained. FitSquare rests on Sub and works in shares of the frame, while Inflated works in pixels
 * along the edges.
 */
#include "view/canvas/ElementFrame.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace frontend {

namespace {

constexpr float kUprightTolerance = 1e-3f;

}  // namespace

glm::vec2 ElementFrame::Size() const {
    return {glm::length(xAxis), glm::length(yAxis)};
}

bool ElementFrame::IsUpright() const {
    const glm::vec2 size = Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return true;
    }
    // The allowed lean grows with the edge: one 200 pixels long may drift 0.2 pixels off its axis.
    // The sign checks reject mirrored frames; upright means negative y because window y runs down.
    return std::abs(xAxis.y) <= kUprightTolerance * size.x && xAxis.x > 0.0f &&
           std::abs(yAxis.x) <= kUprightTolerance * size.y && yAxis.y < 0.0f;
}

glm::vec2 ElementFrame::BoundsMin() const {
    const glm::vec2 a = origin;
    const glm::vec2 b = origin + xAxis;
    const glm::vec2 c = origin + yAxis;
    const glm::vec2 d = origin + xAxis + yAxis;
    return glm::min(glm::min(a, b), glm::min(c, d));
}

glm::vec2 ElementFrame::BoundsMax() const {
    const glm::vec2 a = origin;
    const glm::vec2 b = origin + xAxis;
    const glm::vec2 c = origin + yAxis;
    const glm::vec2 d = origin + xAxis + yAxis;
    return glm::max(glm::max(a, b), glm::max(c, d));
}

ElementFrame ElementFrame::Sub(glm::vec2 unitMin, glm::vec2 unitMax) const {
    ElementFrame part;
    part.origin = Map(unitMin);
    part.xAxis = xAxis * (unitMax.x - unitMin.x);
    part.yAxis = yAxis * (unitMax.y - unitMin.y);
    return part;
}

ElementFrame ElementFrame::FitSquare() const {
    const glm::vec2 size = Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return *this;
    }
    const float side = std::min(size.x, size.y);
    const glm::vec2 share{side / size.x, side / size.y};
    // A 100 by 40 frame gives side 40, share (0.4, 1) and low (0.3, 0), so Sub keeps the middle 40
    // pixels.
    const glm::vec2 low = (glm::vec2(1.0f) - share) * 0.5f;
    return Sub(low, low + share);
}

ElementFrame ElementFrame::Inflated(float pixels) const {
    const glm::vec2 size = Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return *this;
    }
    const glm::vec2 unitX = xAxis / size.x;
    const glm::vec2 unitY = yAxis / size.y;
    ElementFrame grown;
    // Shrinking stops at zero, so an edge never flips: 10 pixels inflated by -6 gives 0, not -2.
    grown.xAxis = unitX * std::max(0.0f, size.x + 2.0f * pixels);
    grown.yAxis = unitY * std::max(0.0f, size.y + 2.0f * pixels);
    grown.origin = Centre() - 0.5f * (grown.xAxis + grown.yAxis);
    return grown;
}

ElementFrame ElementFrame::Moved(glm::vec2 pixels) const {
    ElementFrame moved = *this;
    moved.origin += pixels;
    return moved;
}

}  // namespace frontend
