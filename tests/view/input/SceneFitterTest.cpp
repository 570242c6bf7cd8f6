/*
 * Checks how SceneFitter adapts a scene to its window. Fit sets the joystick's handle radius from
 * the UI scale and gives active screen canvases the window's size, FitIfChanged does so only when
 * the window size differs from the last one fitted, and SizeCanvases touches the canvases alone.
 * Sizes are in window points throughout, so several cases use a drawable of another size to show
 * that pixels play no part.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/view/input/PlatformFixture.h"
#include "view/input/SceneFitter.h"
#include "view/input/WindowGeometry.h"

namespace {

using frontend::SceneFitter;
using frontend::WindowGeometry;

class SceneFitterTest : public platform_test::PlatformFixture {
protected:
    SceneFitter fitter;

    // Read from the scene's joystick, not from the fitter, so it shows what a fit really wrote.
    float Reach() const { return joystick.handleRadius; }
};

TEST_F(SceneFitterTest, TheReachGrowsWithTheUiScaleAndScreenCanvasesTakeTheWindowSize) {
    struct Case {
        const char* what;
        glm::ivec2 window;
        glm::vec2 expectedSize;
        float expectedReach;
    };
    // The reach is 75 times the UI scale, sqrt(width / 540 * height / 960). At 1080 x 1920 that is
    // 75 * sqrt(2 * 2) = 150; for the zero window, taken as 1 x 1, it is 75 / 720, about 0.104,
    // small but still above zero.
    const Case cases[] = {
        {"the design size", {540, 960}, {540.0f, 960.0f}, 75.0f},
        {"twice as large", {1080, 1920}, {1080.0f, 1920.0f}, 150.0f},
        {"an odd size",
         {541, 961},
         {541.0f, 961.0f},
         75.0f * std::sqrt((541.0f / 540.0f) * (961.0f / 960.0f))},
        // A minimised window can report nothing: the geometry takes it as one point.
        {"zero size", {0, 0}, {1.0f, 1.0f}, 75.0f * std::sqrt(1.0f / (540.0f * 960.0f))},
    };
    for (const Case& c : cases) {
        // The canvases start at 10 x 10, a size that no row expects, so one that was not resized
        // can be told from one that was.
        engine::UiCanvas& screen = AddCanvas(c.what, {10.0f, 10.0f});
        engine::UiCanvas& world = AddCanvas("world", {10.0f, 10.0f});
        world.renderMode = engine::UiCanvas::RenderMode::WorldSpace;
        engine::UiCanvas& hidden = AddCanvas("hidden", {10.0f, 10.0f});
        hidden.GetGameObject().SetActive(false);

        // The drawable is twice the window, so a canvas sized in pixels would come out doubled.
        const WindowGeometry geometry(c.window, c.window * 2);
        fitter.Fit(scene, geometry);

        EXPECT_NEAR(Reach(), c.expectedReach, 1e-4f) << c.what;
        EXPECT_NEAR(Reach(), SceneFitter::JoystickReach(geometry), 1e-6f) << c.what;
        EXPECT_GT(Reach(), 0.0f) << c.what;
        EXPECT_EQ(screen.GetScreenSize(), c.expectedSize) << c.what;
        EXPECT_EQ(world.GetScreenSize(), glm::vec2(10.0f)) << c.what << ": world-space kept";
        EXPECT_EQ(hidden.GetScreenSize(), glm::vec2(10.0f)) << c.what << ": inactive kept";
    }
}

TEST_F(SceneFitterTest, FitIfChangedRefitsOnlyWhenTheWindowChanged) {
    const WindowGeometry design({540, 960}, {540, 960});
    EXPECT_TRUE(fitter.FitIfChanged(scene, design)) << "nothing fitted yet";
    EXPECT_FLOAT_EQ(Reach(), 75.0f);

    // Marked so that a refit would show.
    joystick.handleRadius = 1.0f;
    // Made after the first fit, so it keeps its 10 x 10 until a fit really happens: an unchanged
    // window does not size new canvases.
    engine::UiCanvas& later = AddCanvas("made later", {10.0f, 10.0f});
    EXPECT_FALSE(fitter.FitIfChanged(scene, design)) << "the same window";
    // Only the drawable grew (a denser screen): points, and so the layout, are the same.
    EXPECT_FALSE(fitter.FitIfChanged(scene, WindowGeometry({540, 960}, {1080, 1920})));
    EXPECT_FLOAT_EQ(Reach(), 1.0f);
    EXPECT_EQ(later.GetScreenSize(), glm::vec2(10.0f));

    EXPECT_TRUE(fitter.FitIfChanged(scene, WindowGeometry({1080, 1920}, {1080, 1920})));
    EXPECT_FLOAT_EQ(Reach(), 150.0f);
    EXPECT_EQ(later.GetScreenSize(), glm::vec2(1080.0f, 1920.0f));
}

TEST_F(SceneFitterTest, SizingCanvasesAloneLeavesTheReach) {
    // A full fit to 700 x 900 would set about 82.7, so a radius still at 42 shows that the
    // joystick was left alone.
    joystick.handleRadius = 42.0f;
    engine::UiCanvas& canvas = AddCanvas("screen", {10.0f, 10.0f});
    SceneFitter::SizeCanvases(scene, WindowGeometry({700, 900}, {1400, 1800}));
    EXPECT_EQ(canvas.GetScreenSize(), glm::vec2(700.0f, 900.0f)) << "points, not pixels";
    EXPECT_FLOAT_EQ(Reach(), 42.0f);
}

}  // namespace
