#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UiImage.h"

namespace frontend {

// The part of an image that a partial fill shows, in the image's unit coordinates
// (0..1 each way, y up): the whole image for FillMethod::None and Radial (whose shape is the
// swept angle instead), the left share for Horizontal, the bottom share for Vertical.
struct UnitRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
};
UnitRect FillUnitRect(engine::UiImage::FillMethod method, float fillAmount);

// The swept angle of a radial fill: clockwise on the screen from straight up, in window
// radians (y down, so clockwise is growing angles). from is -pi/2; to - from is the fill
// (clamped to 0..1) times a full turn.
struct RadialSweep {
    float from = 0.0f;
    float to = 0.0f;
};
RadialSweep RadialFillSweep(float fillAmount);

// A bar of the given share (clamped to 0..1) inside a track, growing from the track's left
// end: returns the filled part's right edge x, in the track's own coordinates.
float FillBarRight(float trackLeft, float trackRight, float share);

}  // namespace frontend
