/*
 * Checks the conversions between window coordinates, which run down from the top-left, and the
 * engine's screen points, which run up from the bottom-left. It also pins the UI scale that layout
 * depends on, and the smallest size a window is taken to have.
 */
#include <gtest/gtest.h>

#include "view/input/WindowGeometry.h"

namespace {

using frontend::WindowGeometry;

void ExpectPoint(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(WindowGeometryTest, WindowPositionsBecomeScreenPointsWithYUp) {
    const WindowGeometry geometry({540, 960}, {540, 960});
    // Mouse positions name pixels from the top-left; the engine gets their centres.
    ExpectPoint(geometry.MouseToScreen({0, 0}), {0.5f, 959.5f}, "top-left pixel");
    // The centre of row 959 lies 959.5 from the top, so y is 960 - 959.5 = 0.5.
    ExpectPoint(geometry.MouseToScreen({539, 959}), {539.5f, 0.5f}, "bottom-right pixel");
    ExpectPoint(geometry.MouseToScreen({270, 100}), {270.5f, 859.5f}, "near the top");
    // Touches come as fractions of the window from the top-left.
    ExpectPoint(geometry.TouchToScreen({0.0f, 0.0f}), {0.0f, 960.0f}, "touch top-left");
    ExpectPoint(geometry.TouchToScreen({1.0f, 1.0f}), {540.0f, 0.0f}, "touch bottom-right");
    // A fraction is scaled without the half-pixel shift that mouse positions get: y is 960 * (1 -
    // 0.25) = 720.
    ExpectPoint(geometry.TouchToScreen({0.5f, 0.25f}), {270.0f, 720.0f}, "touch upper middle");
    // And back, for drawing at an engine point.
    ExpectPoint(geometry.ScreenToWindow({100.0f, 900.0f}), {100.0f, 60.0f}, "back to y down");
}

TEST(WindowGeometryTest, TheUiScaleFollowsTheCanvasBlendOfWidthAndHeight) {
    struct Case {
        const char* what;
        glm::ivec2 window;
        float scale;
    };
    // The scale is the geometric mean of both ratios to 540 x 960. Only wider gives sqrt(2 * 1) =
    // 1.414, and in landscape the ratios 16/9 and 9/16 cancel out to 1.
    const Case cases[] = {
        {"the design size", {540, 960}, 1.0f},    {"twice as large", {1080, 1920}, 2.0f},
        {"half as large", {270, 480}, 0.5f},      {"landscape of the same area", {960, 540}, 1.0f},
        {"only wider", {1080, 960}, 1.41421356f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(WindowGeometry(c.window, c.window).UiScale(), c.scale, 1e-4f) << c.what;
    }
}

TEST(WindowGeometryTest, AMinimisedWindowOfZeroSizeStaysUsable) {
    // Each side is raised to at least 1, negative ones too, which keeps the scale above zero.
    const WindowGeometry geometry({0, 0}, {0, -3});
    EXPECT_EQ(geometry.WindowSize(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(geometry.DrawablePixels(), glm::ivec2(1, 1));
    EXPECT_GT(geometry.UiScale(), 0.0f);
}

}  // namespace
