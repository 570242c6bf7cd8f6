/*
 * Turns drawing requests into a flat list of primitives for a painter to walk in order. Each Add
 * call first turns away input that would paint nothing, then sets the fields its kind uses, leaves
 * the others at their defaults and appends to _primitives. Rounded rectangles take a longer path:
 * RoundedRectPoints builds the outline, then AddConvex checks its alpha, thins it and stores it as
 * an ordinary convex fill. Append order is painting order, so whatever lies underneath has to be
 * added first.
 */
#include "view/canvas/CanvasDrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "view/canvas/ConvexOutline.h"

namespace frontend {

namespace {

// Below this alpha a primitive cannot change a pixel of an 8-bit framebuffer.
constexpr float kInvisibleAlpha = 1.0f / 512.0f;

// A NaN alpha fails this comparison too, so it counts as invisible. One 8-bit step, 1/255 or about
// 0.0039, passes; 0.001 does not.
bool Visible(glm::vec4 colour) {
    return colour.a > kInvisibleAlpha;
}

}  // namespace

void CanvasDrawList::AddConvex(std::vector<glm::vec2> points, glm::vec4 colour) {
    if (!Visible(colour) || points.size() < 3) {
        return;
    }
    CanvasPrimitive primitive;
    primitive.kind = CanvasPrimitive::Kind::ConvexFill;
    // Thinning cannot undo the check above: when fewer than three corners would remain,
    // SimplifyConvexOutline hands back its input.
    primitive.points = SimplifyConvexOutline(std::move(points));
    primitive.colour = colour;
    _primitives.push_back(std::move(primitive));
}

void CanvasDrawList::AddStroke(std::vector<glm::vec2> points, glm::vec4 colour, float thickness,
                               bool closed) {
    if (!Visible(colour) || points.size() < 2 || thickness <= 0.0f) {
        return;
    }
    CanvasPrimitive primitive;
    primitive.kind = CanvasPrimitive::Kind::Stroke;
    primitive.points = std::move(points);
    primitive.colour = colour;
    primitive.thickness = thickness;
    primitive.closed = closed;
    _primitives.push_back(std::move(primitive));
}

void CanvasDrawList::AddCircle(glm::vec2 centre, float radius, glm::vec4 colour) {
    if (!Visible(colour) || radius <= 0.0f) {
        return;
    }
    CanvasPrimitive primitive;
    primitive.kind = CanvasPrimitive::Kind::CircleFill;
    primitive.centre = centre;
    primitive.radius = radius;
    primitive.colour = colour;
    _primitives.push_back(std::move(primitive));
}

void CanvasDrawList::AddCircleStroke(glm::vec2 centre, float radius, glm::vec4 colour,
                                     float thickness) {
    if (!Visible(colour) || radius <= 0.0f || thickness <= 0.0f) {
        return;
    }
    CanvasPrimitive primitive;
    primitive.kind = CanvasPrimitive::Kind::CircleStroke;
    primitive.centre = centre;
    primitive.radius = radius;
    primitive.thickness = thickness;
    primitive.colour = colour;
    _primitives.push_back(std::move(primitive));
}

void CanvasDrawList::AddArc(glm::vec2 centre, float radius, float angleFrom, float angleTo,
                            glm::vec4 colour, float thickness) {
    // The sweep must run from a smaller to a larger angle. One given backwards is dropped, not
    // swapped, so an arc across the wrap needs its end raised by a full turn.
    if (!Visible(colour) || radius <= 0.0f || thickness <= 0.0f || angleTo <= angleFrom) {
        return;
    }
    CanvasPrimitive primitive;
    primitive.kind = CanvasPrimitive::Kind::ArcStroke;
    primitive.centre = centre;
    primitive.radius = radius;
    primitive.angleFrom = angleFrom;
    primitive.angleTo = angleTo;
    primitive.thickness = thickness;
    primitive.colour = colour;
    _primitives.push_back(std::move(primitive));
}

void CanvasDrawList::AddText(glm::vec2 topLeft, std::string text, float fontPixels,
                             glm::vec4 colour) {
    if (!Visible(colour) || text.empty() || fontPixels <= 0.0f) {
        return;
    }
    CanvasPrimitive primitive;
    primitive.kind = CanvasPrimitive::Kind::Text;
    primitive.position = topLeft;
    primitive.text = std::move(text);
    primitive.fontPixels = fontPixels;
    primitive.colour = colour;
    _primitives.push_back(std::move(primitive));
}

void CanvasDrawList::AddRoundedRect(glm::vec2 min, glm::vec2 max, float rounding,
                                    glm::vec4 colour) {
    // Both sides must be positive before RoundedRectPoints runs, because its std::clamp needs an
    // upper bound that is not below zero. DrawMask also leans on this to drop empty bands.
    if (max.x <= min.x || max.y <= min.y) {
        return;
    }
    AddConvex(RoundedRectPoints(min, max, rounding), colour);
}

std::vector<glm::vec2> RoundedRectPoints(glm::vec2 min, glm::vec2 max, float rounding) {
    const glm::vec2 size = max - min;
    // Half the shorter side is the largest radius at which neighbouring arcs still fit: a 100 by
    // 40 box asked for 30 gets 20.
    const float radius = std::clamp(rounding, 0.0f, 0.5f * std::min(size.x, size.y));
    if (radius < 0.5f) {
        return {min, {max.x, min.y}, max, {min.x, max.y}};
    }
    // Enough segments that a big corner stays round, few enough for a tiny one.
    const int segments = std::clamp(static_cast<int>(radius / 3.0f), 3, 12);
    std::vector<glm::vec2> points;
    // Both ends of each arc are stored, hence segments + 1: a radius of 22 gives 7 segments and 32
    // points.
    points.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    constexpr float kPi = std::numbers::pi_v<float>;
    // Corner centres in screen order (y down): top-left, top-right, bottom-right,
    // bottom-left; each arc turns a quarter clockwise on the screen.
    const glm::vec2 centres[4] = {{min.x + radius, min.y + radius},
                                  {max.x - radius, min.y + radius},
                                  {max.x - radius, max.y - radius},
                                  {min.x + radius, max.y - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // With y down, the angle pi points left and 1.5 pi points up, so the first arc runs from
        // the left edge to the top edge, and each later arc starts at the angle where the previous
        // one ended.
        const float start = kPi + static_cast<float>(corner) * 0.5f * kPi;
        for (int i = 0; i <= segments; ++i) {
            const float angle =
                start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            points.push_back(centres[corner] +
                             radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return points;
}

}  // namespace frontend
