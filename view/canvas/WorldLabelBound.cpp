/*
 * Keeps world labels within a share of the screen and works out how visible they may be near the
 * HUD. BoundedOnScreen returns a projection, while the two clearance functions return a factor
 * from 0 (hidden) to 1 (fully clear). All three work on the canvas as projected to window pixels.
 */
#include "view/canvas/WorldLabelBound.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "view/canvas/ElementPlacement.h"

namespace frontend {

CanvasProjection BoundedOnScreen(const CanvasProjection& projection, glm::vec2 canvasSize,
                                 glm::vec2 screenPixels) {
    const glm::vec2 across = ApplyLinear2D(projection.toWindow, {canvasSize.x, 0.0f});
    const glm::vec2 up = ApplyLinear2D(projection.toWindow, {0.0f, canvasSize.y});
    // The label's bounding box in window pixels.
    const float width = std::abs(across.x) + std::abs(up.x);
    const float height = std::abs(across.y) + std::abs(up.y);
    float shrink = 1.0f;
    if (width > 0.0f) {
        // A label twice as wide as its allowance gives 0.5; the stricter of width and height wins,
        // and starting from 1 means a label is never enlarged.
        shrink = std::min(shrink, kWorldLabelMaxWidthShare * screenPixels.x / width);
    }
    if (height > 0.0f) {
        shrink = std::min(shrink, kWorldLabelMaxHeightShare * screenPixels.y / height);
    }
    if (!(shrink < 1.0f)) {
        return projection;
    }
    return PoppedAroundCentre(projection, canvasSize, shrink);
}

float HudClearance(const CanvasProjection& projection, glm::vec2 canvasSize, float bandPixels) {
    if (!(bandPixels > 0.0f)) {
        return 1.0f;
    }
    const glm::vec2 a = Apply2D(projection.toWindow, {0.0f, 0.0f});
    const glm::vec2 b = Apply2D(projection.toWindow, canvasSize);
    // Window pixels run downward: the label's top edge is its smaller y.
    const float top = std::min(a.y, b.y);
    const float centre = 0.5f * (a.y + b.y);
    if (top >= bandPixels) {
        return 1.0f;
    }
    // Testing the centre against the top as well keeps a label with no height from dividing by
    // zero below.
    if (centre <= bandPixels || centre <= top) {
        return 0.0f;
    }
    // With a band of 100 and a label from 80 to 160, the centre is 120 and the result is 20 / 40 =
    // 0.5.
    return std::clamp((centre - bandPixels) / (centre - top), 0.0f, 1.0f);
}

float WidgetClearance(const CanvasProjection& projection, glm::vec2 canvasSize,
                      const std::vector<WindowRect>& widgets, float marginPixels) {
    const glm::vec2 a = Apply2D(projection.toWindow, {0.0f, 0.0f});
    const glm::vec2 b = Apply2D(projection.toWindow, canvasSize);
    const glm::vec2 min = glm::min(a, b);
    const glm::vec2 max = glm::max(a, b);
    const float fadeDepth = 0.5f * std::min(max.x - min.x, max.y - min.y);
    float clearance = 1.0f;
    for (const WindowRect& widget : widgets) {
        const glm::vec2 wMin = widget.min - glm::vec2(marginPixels);
        const glm::vec2 wMax = widget.max + glm::vec2(marginPixels);
        // How far the label would have to move, the shortest way, to clear the widget.
        const float depth =
            std::min({max.x - wMin.x, wMax.x - min.x, max.y - wMin.y, wMax.y - min.y});
        // Zero or negative depth means the two are apart or just touching on some axis.
        if (!(depth > 0.0f)) {
            continue;
        }
        if (!(fadeDepth > 0.0f)) {
            return 0.0f;
        }
        // A 200 by 40 label has a fade depth of 20, so an overlap of 5 gives 0.75. The worst
        // widget decides; overlaps are not added up.
        clearance = std::min(clearance, std::clamp(1.0f - depth / fadeDepth, 0.0f, 1.0f));
    }
    return clearance;
}

}  // namespace frontend
