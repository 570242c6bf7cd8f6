#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/object/Transform.h"
#include "tests/view/canvas/CanvasFixture.h"
#include "view/canvas/CanvasProjection.h"
#include "view/canvas/ElementPlacement.h"

namespace {

using frontend::Apply2D;

using canvas_test::ExpectNear;

class ScreenCanvasProjection : public canvas_test::CanvasFixture {};

// Canvas points count up from the bottom; window rows count down from the top.
TEST_F(ScreenCanvasProjection, ScalesToTheWindowAndFlipsRowsForEveryShape) {
    struct Case {
        glm::vec2 window;
        float scale;  // pixels per canvas unit the window gives a 540 x 960 design (match 0.5)
    };
    // sqrt(w/540 * h/960): the reference itself, twice it, a landscape window and a small one.
    const Case cases[] = {
        {{540, 960}, 1.0f}, {{1080, 1920}, 2.0f}, {{1920, 1080}, 2.0f}, {{270, 480}, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const frontend::CanvasProjection projection =
            frontend::ProjectScreenCanvas(canvas, c.window);
        EXPECT_NEAR(projection.pixelsPerUnit, c.scale, 1e-4f);
        EXPECT_FLOAT_EQ(projection.depth, 0.0f);
        ExpectNear(Apply2D(projection.toWindow, {0, 0}), {0, c.window.y});
        ExpectNear(Apply2D(projection.toWindow, {100, 40}),
                   {100 * c.scale, c.window.y - 40 * c.scale});
        // The canvas's far corner is the window's top-right corner.
        ExpectNear(Apply2D(projection.toWindow, canvas.CanvasSizeFor(c.window)), {c.window.x, 0},
                   1e-2f);
    }
}

// A camera at the origin looking along +Z (60 degrees vertical field of view) on an
// 800 x 600 window, and a 200 x 100 unit label whose units are 1 cm.
class WorldCanvasProjection : public testing_support::SceneFixture {
protected:
    engine::Camera& camera = Object("Camera").AddComponent<engine::Camera>();
    engine::GameObject& labelObject = Object("Label");
    engine::UiCanvas& label = labelObject.AddComponent<engine::UiCanvas>();
    const glm::vec2 window{800.0f, 600.0f};

    void SetUp() override {
        label.renderMode = engine::UiCanvas::RenderMode::WorldSpace;
        label.referenceResolution = {200.0f, 100.0f};
        labelObject.GetTransform().SetLocalScale(glm::vec3(0.01f));
    }
    // Pixels per world unit at a depth: half the window height over the half-extent there.
    float PixelsPerMetre(float depth) const {
        return 0.5f * window.y / (depth * std::tan(glm::radians(0.5f * camera.fieldOfView)));
    }
};

TEST_F(WorldCanvasProjection, CentresTheLabelOnItsObjectAndSizesItByDistance) {
    labelObject.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    const auto projection = frontend::ProjectWorldCanvas(label, camera, window);
    ASSERT_TRUE(projection.has_value());
    const float unit = 0.01f * PixelsPerMetre(10.0f);
    EXPECT_NEAR(projection->pixelsPerUnit, unit, 1e-3f);
    EXPECT_NEAR(projection->depth, 10.0f, 1e-4f);
    EXPECT_NEAR(projection->pixelsPerWorldUnit, PixelsPerMetre(10.0f), 1e-2f);
    ExpectNear(Apply2D(projection->toWindow, {100, 50}), {400, 300});
    // The bottom-left corner is left of and below the centre (below = more rows).
    ExpectNear(Apply2D(projection->toWindow, {0, 0}), {400 - 100 * unit, 300 + 50 * unit});

    // Twice as far: half as big, still centred on where the object lands.
    labelObject.GetTransform().SetPosition({1.0f, 0.0f, 20.0f});
    const auto far = frontend::ProjectWorldCanvas(label, camera, window);
    ASSERT_TRUE(far.has_value());
    EXPECT_NEAR(far->pixelsPerUnit, 0.5f * unit, 1e-3f);
    const glm::vec3 centre = camera.WorldToScreenPoint({1.0f, 0.0f, 20.0f}, window);
    ExpectNear(Apply2D(far->toWindow, {100, 50}), {centre.x, window.y - centre.y});
}

TEST_F(WorldCanvasProjection, ALabelBehindOrBesideTheCameraIsNotDrawn) {
    for (const glm::vec3 position :
         {glm::vec3(0, 0, -5), glm::vec3(3, 0, 0), glm::vec3(0, 0, 0.1f)}) {
        labelObject.GetTransform().SetPosition(position);
        EXPECT_FALSE(frontend::ProjectWorldCanvas(label, camera, window).has_value())
            << position.x << ", " << position.y << ", " << position.z;
    }
}

TEST_F(WorldCanvasProjection, ThePoppedLabelScalesAroundItsCentre) {
    labelObject.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    const auto projection = frontend::ProjectWorldCanvas(label, camera, window);
    ASSERT_TRUE(projection.has_value());
    const frontend::CanvasProjection half =
        frontend::PoppedAroundCentre(*projection, label.referenceResolution, 0.5f);
    const float unit = projection->pixelsPerUnit;
    EXPECT_NEAR(half.pixelsPerUnit, 0.5f * unit, 1e-4f);
    ExpectNear(Apply2D(half.toWindow, {100, 50}), {400, 300});
    ExpectNear(Apply2D(half.toWindow, {0, 0}), {400 - 50 * unit, 300 + 25 * unit});
}

// Labels fade out as the view closes in on them: shown at the game camera's scale, half
// way at the middle of the fade, gone in a close-up.
TEST(CloseUpFade, FadesFromTheGameCameraScaleToACloseUp) {
    const float height = 960.0f;
    EXPECT_FLOAT_EQ(frontend::CloseUpFade(0.05f * height, height), 1.0f);
    EXPECT_FLOAT_EQ(frontend::CloseUpFade(frontend::kCloseUpFadeStart * height, height), 1.0f);
    EXPECT_NEAR(
        frontend::CloseUpFade(
            0.5f * (frontend::kCloseUpFadeStart + frontend::kCloseUpFadeEnd) * height, height),
        0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(frontend::CloseUpFade(frontend::kCloseUpFadeEnd * height, height), 0.0f);
    EXPECT_FLOAT_EQ(frontend::CloseUpFade(0.3f * height, height), 0.0f);
    // A window of no height has no close-up to speak of.
    EXPECT_FLOAT_EQ(frontend::CloseUpFade(100.0f, 0.0f), 1.0f);
}

}  // namespace
