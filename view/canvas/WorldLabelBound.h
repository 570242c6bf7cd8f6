#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "view/canvas/CanvasProjection.h"

namespace frontend {

// A world label is read from the game camera, where the largest (a price over its pad) covers
// about a twentieth of the window's height. Whatever its transform says (a pop, a scale tween,
// a panel scaled by mistake), it is never drawn larger than these shares of the window: a
// label is a small plate over what it labels, never a sheet over the clinic.
inline constexpr float kWorldLabelMaxHeightShare = 0.1f;  // of the window's height
inline constexpr float kWorldLabelMaxWidthShare = 0.45f;  // of the window's width

// The projection shrunk around the label's centre until its rectangle of canvasSize canvas
// units fits those shares of a window of screenPixels; unchanged when it already fits.
CanvasProjection BoundedOnScreen(const CanvasProjection& projection, glm::vec2 canvasSize,
                                 glm::vec2 screenPixels);

// The screen's top strip holds the wallet, the gear and the helpers button (the canvas is
// designed with them in its top kHudBandUnits units). A world label that drifts up under
// them would be read as part of them, so it fades out as it enters the strip.
inline constexpr float kHudBandUnits = 110.0f;
// The opacity 0..1 of a label (its rectangle of canvasSize canvas units) under a strip
// bandPixels high at the top of the window: 1 clear of it, 0 once its centre is inside.
float HudClearance(const CanvasProjection& projection, glm::vec2 canvasSize, float bandPixels);

// A rectangle of the window, pixels (y down).
struct WindowRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};
// Below the strip hang widgets of their own (the money goal under the wallet), and a
// label's place is in the world: moved aside it would point at the wrong spot, and drawn
// under a widget it reads as clutter on it. So a label fades out as it goes under any
// widget: the opacity 0..1 is 1 while it keeps kWidgetMarginUnits (in pixels: marginPixels)
// clear of every rectangle, and 0 once it is in by half its own height (or width).
inline constexpr float kWidgetMarginUnits = 8.0f;
float WidgetClearance(const CanvasProjection& projection, glm::vec2 canvasSize,
                      const std::vector<WindowRect>& widgets, float marginPixels);

}  // namespace frontend
