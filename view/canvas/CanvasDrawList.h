#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace frontend {

// One thing to paint, in window pixels with the origin at the top-left and y down (ImGui's
// convention), already placed, scaled and coloured. Plain data, so the layout that makes it
// can be tested without a graphics context and the painter stays a thin loop.
struct CanvasPrimitive {
    enum class Kind {
        ConvexFill,    // points: a convex polygon, filled
        Stroke,        // points: a polyline of `thickness`, closed when `closed`
        CircleFill,    // centre, radius
        CircleStroke,  // centre, radius, thickness
        ArcStroke,     // centre, radius, thickness, angleFrom..angleTo
        Text,          // text at `position` (its top-left), fontPixels high
    };

    Kind kind = Kind::ConvexFill;
    glm::vec4 colour{1.0f};  // RGBA, each 0..1, alpha already multiplied in
    std::vector<glm::vec2> points;
    bool closed = false;
    glm::vec2 centre{0.0f};
    glm::vec2 position{0.0f};
    float radius = 0.0f;     // pixels, >= 0
    float thickness = 1.0f;  // pixels, > 0
    // Radians in window coordinates, where growing angles turn clockwise on the screen and
    // -pi/2 is straight up.
    float angleFrom = 0.0f;
    float angleTo = 0.0f;
    std::string text;         // UTF-8
    float fontPixels = 0.0f;  // pixels, > 0
};

// The primitives of one frame in painting order: later ones cover earlier ones. Adding
// something fully transparent or degenerate is skipped here, so callers need not check; a
// convex outline keeps only the corners its shape needs on screen (SimplifyConvexOutline).
class CanvasDrawList {
public:
    void AddConvex(std::vector<glm::vec2> points, glm::vec4 colour);
    void AddStroke(std::vector<glm::vec2> points, glm::vec4 colour, float thickness, bool closed);
    void AddCircle(glm::vec2 centre, float radius, glm::vec4 colour);
    void AddCircleStroke(glm::vec2 centre, float radius, glm::vec4 colour, float thickness);
    void AddArc(glm::vec2 centre, float radius, float angleFrom, float angleTo, glm::vec4 colour,
                float thickness);
    void AddText(glm::vec2 topLeft, std::string text, float fontPixels, glm::vec4 colour);
    // A rectangle with rounded corners as one convex polygon (radius clamped to half the
    // shorter side). min is the top-left corner in window pixels.
    void AddRoundedRect(glm::vec2 min, glm::vec2 max, float rounding, glm::vec4 colour);

    const std::vector<CanvasPrimitive>& Primitives() const { return _primitives; }
    void Clear() { _primitives.clear(); }
    bool Empty() const { return _primitives.empty(); }

private:
    std::vector<CanvasPrimitive> _primitives;
};

// The outline of a rounded rectangle, clockwise on the screen from the top-left corner's
// arc; a rounding of 0 gives the four corners.
std::vector<glm::vec2> RoundedRectPoints(glm::vec2 min, glm::vec2 max, float rounding);

}  // namespace frontend
