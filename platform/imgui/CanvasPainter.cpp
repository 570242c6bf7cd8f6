/*
 * Replays a recorded list of canvas primitives into an ImGui draw list, and measures text for
 * whoever lays it out. Primitives are added in list order, so later ones cover earlier ones. Paint
 * and Measure choose the font through the same PickCanvasFont call, which keeps measured and drawn
 * text the same size as long as both get the same pixel height.
 */
#include "platform/imgui/CanvasPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <glm/common.hpp>
#include <vector>

#include "platform/imgui/CanvasStyle.h"

namespace frontend {

namespace {

ImU32 ToImColour(glm::vec4 colour) {
    const glm::vec4 c = glm::clamp(colour, glm::vec4(0.0f), glm::vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// ImGui's anti-aliased fill wants the outline clockwise on the screen (y down); shapes laid
// out with y up arrive the other way round.
void ToImPoints(const std::vector<glm::vec2>& points, std::vector<ImVec2>& out) {
    // The shoelace sum gives twice the signed area, positive for clockwise with y down: (0,0),
    // (1,0), (1,1) sums to 1 and is kept, while the opposite order sums to -1 and is reversed. The
    // modulo joins the last point to the first; an empty list never reaches it.
    out.clear();
    out.reserve(points.size());
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % points.size()];
        twiceArea += a.x * b.y - b.x * a.y;
        out.emplace_back(a.x, a.y);
    }
    if (twiceArea < 0.0f) {
        std::reverse(out.begin(), out.end());
    }
}

// Aims at one segment per 3 pixels of arc. Radius 30 over half a turn is about 94 pixels, so 31
// segments; tiny arcs still get 6 and huge ones stop at 96. The absolute value allows for arcs
// that run backwards.
int ArcSegments(float radius, float sweep) {
    return std::clamp(static_cast<int>(std::abs(sweep) * radius / 3.0f), 6, 96);
}

}  // namespace

void CanvasPainter::Paint(const CanvasDrawList& list, ImDrawList& drawList) {
    // One scratch vector serves all primitives; ImGui turns the points into vertices during the
    // call, so it can be refilled straight away.
    std::vector<ImVec2> points;
    for (const CanvasPrimitive& primitive : list.Primitives()) {
        const ImU32 colour = ToImColour(primitive.colour);
        switch (primitive.kind) {
            case CanvasPrimitive::Kind::ConvexFill:
                ToImPoints(primitive.points, points);
                drawList.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()),
                                             colour);
                break;
            case CanvasPrimitive::Kind::Stroke:
                // A line has no inside to fill, so the points keep their order whichever way they
                // wind.
                points.clear();
                for (glm::vec2 point : primitive.points) {
                    points.emplace_back(point.x, point.y);
                }
                drawList.AddPolyline(points.data(), static_cast<int>(points.size()), colour,
                                     primitive.closed ? ImDrawFlags_Closed : ImDrawFlags_None,
                                     primitive.thickness);
                break;
            case CanvasPrimitive::Kind::CircleFill:
                drawList.AddCircleFilled(ImVec2(primitive.centre.x, primitive.centre.y),
                                         primitive.radius, colour);
                break;
            case CanvasPrimitive::Kind::CircleStroke:
                // A segment count of 0 lets ImGui choose one from the radius.
                drawList.AddCircle(ImVec2(primitive.centre.x, primitive.centre.y), primitive.radius,
                                   colour, 0, primitive.thickness);
                break;
            case CanvasPrimitive::Kind::ArcStroke:
                // PathArcTo appends to the draw list's current path and PathStroke draws and
                // clears it. The path must be empty when Paint is called, or leftover points would
                // be joined to the arc.
                drawList.PathArcTo(
                    ImVec2(primitive.centre.x, primitive.centre.y), primitive.radius,
                    primitive.angleFrom, primitive.angleTo,
                    ArcSegments(primitive.radius, primitive.angleTo - primitive.angleFrom));
                drawList.PathStroke(colour, ImDrawFlags_None, primitive.thickness);
                break;
            case CanvasPrimitive::Kind::Text:
                drawList.AddText(PickCanvasFont(primitive.fontPixels), primitive.fontPixels,
                                 ImVec2(primitive.position.x, primitive.position.y), colour,
                                 primitive.text.c_str(),
                                 primitive.text.c_str() + primitive.text.size());
                break;
        }
    }
}

TextMeasure CanvasPainter::Measure() {
    return [](std::string_view text, float fontPixels) {
        const ImFont* font = PickCanvasFont(fontPixels);
        // The end pointer is needed because a string_view may lack a closing null. FLT_MAX and the
        // wrap width 0 turn off clipping and wrapping, so only line breaks in the text start new
        // lines.
        const ImVec2 size =
            font->CalcTextSizeA(fontPixels, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
        return glm::vec2(size.x, size.y);
    };
}

}  // namespace frontend
