/*
 * Pins the arithmetic that turns a fill amount into geometry: a part of the unit square for linear
 * fills, a pair of angles for radial ones and a right edge for bars. All three are tested with
 * amounts outside 0 to 1 and with NaN, since they must clamp the former and treat the latter as
 * empty.
 */
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "tests/view/canvas/CanvasFixture.h"
#include "view/canvas/FillGeometry.h"

namespace {

using Method = engine::UiImage::FillMethod;
using frontend::FillUnitRect;

using canvas_test::kPi;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(FillGeometry, LinearFillsShowTheirShareFromTheLeftOrTheBottom) {
    struct Case {
        Method method;
        float fill;
        glm::vec2 max;
    };
    // 1.7 clamps to a full width and -0.5 to no height. None and Radial keep the whole square
    // whatever the amount; a radial share is expressed by the sweep instead.
    const Case cases[] = {
        {Method::Horizontal, 0.25f, {0.25f, 1.0f}}, {Method::Vertical, 0.6f, {1.0f, 0.6f}},
        {Method::Horizontal, 1.7f, {1.0f, 1.0f}},   {Method::Vertical, -0.5f, {1.0f, 0.0f}},
        {Method::Horizontal, kNaN, {0.0f, 1.0f}},   {Method::None, 0.3f, {1.0f, 1.0f}},
        {Method::Radial, 0.3f, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " at " << c.fill);
        const frontend::UnitRect rect = FillUnitRect(c.method, c.fill);
        EXPECT_EQ(rect.min, glm::vec2(0.0f));
        EXPECT_FLOAT_EQ(rect.max.x, c.max.x);
        EXPECT_FLOAT_EQ(rect.max.y, c.max.y);
    }
}

// The timer ring grows clockwise from twelve o'clock: in window angles (y down) that is
// from -pi/2 upwards.
TEST(FillGeometry, RadialFillsSweepClockwiseFromTheTop) {
    // The sweep is the clamped share of a full turn, so 3.0 stops at one turn. The start angle
    // stays at the top even for NaN.
    const struct {
        float fill;
        float sweep;
    } cases[] = {
        {0.0f, 0.0f}, {0.25f, 0.5f * kPi}, {1.0f, 2.0f * kPi}, {3.0f, 2.0f * kPi}, {kNaN, 0.0f}};
    for (const auto& c : cases) {
        const frontend::RadialSweep sweep = frontend::RadialFillSweep(c.fill);
        EXPECT_FLOAT_EQ(sweep.from, -0.5f * kPi);
        EXPECT_NEAR(sweep.to - sweep.from, c.sweep, 1e-5f) << c.fill;
    }
}

TEST(FillGeometry, FillBarsGrowFromTheTrackStartByTheirShare) {
    EXPECT_FLOAT_EQ(frontend::FillBarRight(10.0f, 110.0f, 0.0f), 10.0f);
    // The edge lies at 10 + 0.3 * (110 - 10) = 40.
    EXPECT_FLOAT_EQ(frontend::FillBarRight(10.0f, 110.0f, 0.3f), 40.0f);
    EXPECT_FLOAT_EQ(frontend::FillBarRight(10.0f, 110.0f, 1.0f), 110.0f);
    EXPECT_FLOAT_EQ(frontend::FillBarRight(10.0f, 110.0f, 2.0f), 110.0f);
    EXPECT_FLOAT_EQ(frontend::FillBarRight(10.0f, 110.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(frontend::FillBarRight(10.0f, 110.0f, kNaN), 10.0f);
}

}  // namespace
