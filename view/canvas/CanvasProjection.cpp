/*
 * Builds the matrix that carries canvas units, y up, to window pixels, y down, for a canvas laid
 * over the screen or a label standing in the world. The screen case needs only a scale factor; the
 * world case projects the object's position, measures the pixel scale there and may come back
 * empty. PoppedAroundCentre rescales a finished projection, and CloseUpFade turns a
 * pixelsPerWorldUnit value into an alpha factor.
 */
#include "view/canvas/CanvasProjection.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiCanvas.h"
#include "view/canvas/ElementPlacement.h"

namespace frontend {

CanvasProjection ProjectScreenCanvas(const engine::UiCanvas& canvas, glm::vec2 screenPixels) {
    const float scale = canvas.ScaleFactorFor(screenPixels);
    CanvasProjection projection;
    // The canvas origin lands at the bottom-left of the window. With scale 2 and a window 600
    // high, (10, 50) becomes (20, 500).
    projection.toWindow =
        Translation2D({0.0f, screenPixels.y}) * Scaling2D(glm::vec2(scale, -scale));
    projection.pixelsPerUnit = scale;
    return projection;
}

std::optional<CanvasProjection> ProjectWorldCanvas(const engine::UiCanvas& canvas,
                                                   const engine::Camera& camera,
                                                   glm::vec2 screenPixels) {
    const engine::Transform& transform = canvas.GetTransform();
    const glm::vec3 centre = transform.GetPosition();
    const glm::vec3 onScreen = camera.WorldToScreenPoint(centre, screenPixels);
    // Written as a negation so that a NaN depth is rejected as well.
    if (!(onScreen.z > camera.nearClipPlane)) {
        return std::nullopt;
    }
    // A point one world unit up the view at the same depth gives the pixels per world unit
    // there, whatever the field of view.
    const glm::vec3 above = camera.WorldToScreenPoint(centre + camera.Up(), screenPixels);
    const float pixelsPerWorldUnit = glm::length(glm::vec2(above) - glm::vec2(onScreen));
    const glm::vec3 worldScale = transform.GetLossyScale();
    // Only the size of the object's scale counts, so a mirrored object does not mirror its label.
    const glm::vec2 unitPixels{pixelsPerWorldUnit * std::abs(worldScale.x),
                               pixelsPerWorldUnit * std::abs(worldScale.y)};
    if (!(unitPixels.x > 0.0f) || !(unitPixels.y > 0.0f) || !std::isfinite(unitPixels.x) ||
        !std::isfinite(unitPixels.y)) {
        return std::nullopt;
    }
    const glm::vec2 size = canvas.CanvasSizeFor(screenPixels);
    CanvasProjection projection;
    // Read right to left: move the canvas centre to the origin, scale with the y flip, then move
    // to the projected point.
    projection.toWindow = Translation2D({onScreen.x, screenPixels.y - onScreen.y}) *
                          Scaling2D({unitPixels.x, -unitPixels.y}) * Translation2D(-0.5f * size);
    projection.pixelsPerUnit = 0.5f * (unitPixels.x + unitPixels.y);
    projection.depth = onScreen.z;
    projection.pixelsPerWorldUnit = pixelsPerWorldUnit;
    return projection;
}

float CloseUpFade(float pixelsPerWorldUnit, float screenHeight) {
    if (!(screenHeight > 0.0f)) {
        return 1.0f;
    }
    // A smoothstep: 120 pixels per unit in a window 1000 high is 0.12, so t is 0.5 and the label
    // is half faded.
    const float t = std::clamp((pixelsPerWorldUnit / screenHeight - kCloseUpFadeStart) /
                                   (kCloseUpFadeEnd - kCloseUpFadeStart),
                               0.0f, 1.0f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

CanvasProjection PoppedAroundCentre(const CanvasProjection& projection, glm::vec2 canvasSize,
                                    float scale) {
    const glm::vec2 centre = Apply2D(projection.toWindow, 0.5f * canvasSize);
    CanvasProjection popped = projection;
    popped.toWindow = Translation2D(centre) * Scaling2D(glm::vec2(scale)) * Translation2D(-centre) *
                      projection.toWindow;
    // depth and pixelsPerWorldUnit stay as they were, so a pop does not alter the close-up fade.
    popped.pixelsPerUnit *= std::abs(scale);
    return popped;
}

}  // namespace frontend
