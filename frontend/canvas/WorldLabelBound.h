#pragma once

#include <glm/vec2.hpp>

#include "frontend/canvas/CanvasProjection.h"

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

}  // namespace frontend
