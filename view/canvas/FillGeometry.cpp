/*
 * Turns a fill share into the rectangle, sweep or bar edge to show, with shares passing through
 * Clamp01 first.
 */
#include "view/canvas/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {

namespace {

// NaN reads as empty: a broken tween value must not draw a full bar.
float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

UnitRect FillUnitRect(engine::UiImage::FillMethod method, float fillAmount) {
    const float fill = Clamp01(fillAmount);
    switch (method) {
        case engine::UiImage::FillMethod::Horizontal:
            return {{0.0f, 0.0f}, {fill, 1.0f}};
        case engine::UiImage::FillMethod::Vertical:
            return {{0.0f, 0.0f}, {1.0f, fill}};
        case engine::UiImage::FillMethod::None:
        case engine::UiImage::FillMethod::Radial:
            break;
    }
    // The default UnitRect spans 0..1 both ways, so fillAmount has no effect for these methods.
    return {};
}

RadialSweep RadialFillSweep(float fillAmount) {
    constexpr float kPi = std::numbers::pi_v<float>;
    RadialSweep sweep;
    sweep.from = -0.5f * kPi;
    // A fill of 0.25 ends at angle 0, pointing right.
    sweep.to = sweep.from + 2.0f * kPi * Clamp01(fillAmount);
    return sweep;
}

float FillBarRight(float trackLeft, float trackRight, float share) {
    // A track from 10 to 210 with share 0.25 ends at 60.
    return trackLeft + (trackRight - trackLeft) * Clamp01(share);
}

}  // namespace frontend
