/*
 * Limits a world label's size in the window: it measures the label's projected bounding box and,
 * if a side is too long, shrinks the projection about the label's centre.
 */
#include "frontend/canvas/WorldLabelBound.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "frontend/canvas/ElementPlacement.h"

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
        shrink = std::min(shrink, kWorldLabelMaxWidthShare * screenPixels.x / width);
    }
    // The stricter limit wins: a box 400 pixels high in a 1000-pixel window gives 0.1 * 1000 / 400
    // = 0.25.
    if (height > 0.0f) {
        shrink = std::min(shrink, kWorldLabelMaxHeightShare * screenPixels.y / height);
    }
    if (!(shrink < 1.0f)) {
        return projection;
    }
    return PoppedAroundCentre(projection, canvasSize, shrink);
}

}  // namespace frontend
