/*
 * Checks a camera's heading, its mapping between world and screen, and the choice of a scene's
 * main camera. Each test puts its cameras on new objects in the fixture's scene through MakeCamera
 * and then queries them directly. Headings and pixels are compared with known values, while the
 * agreement test holds the matrices, the projected point and the ray against one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec4.hpp>

#include "engine/camera/Camera.h"
#include "engine/object/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

constexpr glm::vec2 kScreen{800.0f, 600.0f};
// Half the view's height and width at one unit of depth for a 60 degree, 4:3 view.
const float kTanHalf = std::tan(glm::radians(30.0f));
// The width follows from the height and the aspect: 0.577 * 4 / 3 is about 0.770. The ratio has to
// match kScreen, or the expected edge pixels no longer fall on 0 and 800.
const float kTanHalfX = kTanHalf * 4.0f / 3.0f;

class CameraTest : public testing_support::SceneFixture {
protected:
    // Cameras from earlier calls stay in the scene, which matters to tests that search it.
    engine::Camera& MakeCamera(glm::vec3 position, glm::vec3 eulerDegrees,
                               const char* name = "camera") {
        engine::GameObject& object = Object(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(eulerDegrees);
        return object.AddComponent<engine::Camera>();
    }
};

struct HeadingCase {
    const char* name;
    glm::vec3 euler;  // pitch, heading, roll in degrees
    float heading;
};

TEST_F(CameraTest, HeadingIsTheTurnAboutTheVerticalWhateverThePitch) {
    // Headings are expected as a positive turn, so -90 must read as 270. The last two rows add
    // pitch, and one of them roll, neither of which may leak into the result.
    const HeadingCase cases[] = {
        {"along +Z", {0.0f, 0.0f, 0.0f}, 0.0f},
        {"along +X", {0.0f, 90.0f, 0.0f}, 90.0f},
        {"along -X", {0.0f, -90.0f, 0.0f}, 270.0f},
        {"tilted down along -Z", {50.0f, 180.0f, 0.0f}, 180.0f},
        {"tilted and rolled", {30.0f, 45.0f, 10.0f}, 45.0f},
    };
    for (const HeadingCase& c : cases) {
        engine::Camera& camera = MakeCamera({}, c.euler, c.name);
        EXPECT_NEAR(camera.Heading(), c.heading, 1e-3f) << c.name;
    }
}

struct ProjectionCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 world;
    glm::vec3 screen;  // pixels from the bottom-left, then depth
};

TEST_F(CameraTest, WorldToScreenPointGivesPixelsFromTheBottomLeftAndDepth) {
    // A pixel is half the screen times one plus offset / depth / tangent. Facing +X, the point is
    // 10 ahead and 5 to the right: 0.5 / 0.770 is about 0.650, so x is about 660. Looking down
    // from a height of 10, one unit along +Z gives 300 * (1 + 0.1 / 0.577), about 352.
    const ProjectionCase cases[] = {
        {"ahead lands in the centre", {}, {}, {0, 0, 10}, {400, 300, 10}},
        {"top edge", {}, {}, {0, 10 * kTanHalf, 10}, {400, 600, 10}},
        {"right edge", {}, {}, {10 * kTanHalfX, 0, 10}, {800, 300, 10}},
        {"bottom-left corner", {}, {}, {-5 * kTanHalfX, -5 * kTanHalf, 5}, {0, 0, 5}},
        {"facing +X, world -Z is on the right",
         {0, 0, 0},
         {0, 90, 0},
         {10, 0, -5},
         {400 * (1 + 0.5f / kTanHalfX), 300, 10}},
        {"looking straight down, world +Z is up the screen",
         {0, 10, 0},
         {90, 0, 0},
         {0, 0, 1},
         {400, 300 * (1 + 0.1f / kTanHalf), 10}},
        {"moved camera", {3, 2, -4}, {}, {3, 2, 6}, {400, 300, 10}},
    };
    for (const ProjectionCase& c : cases) {
        const engine::Camera& camera = MakeCamera(c.position, c.euler, c.name);
        const glm::vec3 screen = camera.WorldToScreenPoint(c.world, kScreen);
        EXPECT_NEAR(screen.x, c.screen.x, 0.01f) << c.name;
        EXPECT_NEAR(screen.y, c.screen.y, 0.01f) << c.name;
        EXPECT_NEAR(screen.z, c.screen.z, 1e-4f) << c.name;
    }
}

TEST_F(CameraTest, APointBehindTheCameraHasNegativeDepthAndIsMirrored) {
    const engine::Camera& camera = MakeCamera({}, {});
    const glm::vec3 behind = camera.WorldToScreenPoint({0, 0, -10}, kScreen);
    EXPECT_NEAR(behind.z, -10.0f, 1e-4f);
    EXPECT_NEAR(behind.x, 400.0f, 0.01f);
    EXPECT_NEAR(behind.y, 300.0f, 0.01f);

    // Up and to the right behind the camera shows down and to the left, as through a pinhole.
    const glm::vec3 corner = camera.WorldToScreenPoint({1, 1, -10}, kScreen);
    // Dividing by the depth of -10 flips both signs: x is about 400 * (1 - 0.1 / 0.770) = 348 and
    // y about 300 * (1 - 0.1 / 0.577) = 248.
    EXPECT_LT(corner.x, 400.0f);
    EXPECT_LT(corner.y, 300.0f);

    // Level with the camera there is no finite projection; it must still be a number.
    const glm::vec3 level = camera.WorldToScreenPoint({1, 0, 0}, kScreen);
    EXPECT_TRUE(std::isfinite(level.x) && std::isfinite(level.y));
    EXPECT_GT(level.x, kScreen.x);
}

TEST_F(CameraTest, MatricesRaysAndScreenPointsAgree) {
    engine::Camera& camera = MakeCamera({2, 8, -6}, {35, 20, 0});
    camera.fieldOfView = 45.0f;
    const glm::vec3 world{4.0f, 0.5f, 3.0f};

    const glm::vec3 screen = camera.WorldToScreenPoint(world, kScreen);
    ASSERT_GT(screen.z, 0.0f);

    // What the renderer draws with lands where the projection says.
    const glm::vec4 clip =
        camera.ProjectionMatrix(kScreen.x / kScreen.y) * camera.ViewMatrix() * glm::vec4(world, 1);
    // Dividing by w gives -1 to 1 across the view, which is moved to 0 to 1 and then scaled to
    // pixels.
    const glm::vec2 drawn = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * kScreen;
    EXPECT_NEAR(drawn.x, screen.x, 0.01f);
    EXPECT_NEAR(drawn.y, screen.y, 0.01f);
    EXPECT_NEAR(clip.w, screen.z, 1e-3f);

    // The ray through that pixel passes through the point.
    const engine::CameraRay ray = camera.ScreenPointToRay(glm::vec2(screen), kScreen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const glm::vec3 toPoint = world - ray.origin;
    // For a unit direction this length is the point's distance from the ray's line. It would also
    // be zero for a point behind the origin, which the dot product below rules out.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(ray.direction, toPoint), 0.0f);
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(glm::dot(ray.origin - glm::vec3(2, 8, -6), camera.Forward()), camera.nearClipPlane,
                1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraFlaggedMain) {
    EXPECT_EQ(engine::Camera::Main(scene), nullptr);

    engine::Camera& overlay = MakeCamera({}, {}, "overlay");
    overlay.isMain = false;
    EXPECT_EQ(engine::Camera::Main(scene), nullptr);

    engine::Camera& first = MakeCamera({}, {}, "first");
    engine::Camera& second = MakeCamera({}, {}, "second");
    EXPECT_EQ(engine::Camera::Main(scene), &first);

    first.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(scene), &second);

    second.GetGameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(scene), nullptr);

    // Enabled again so that only its destruction can hide it; second is still inactive. The frame
    // is run before the lookup so that the destruction has taken effect.
    first.SetEnabled(true);
    scene.Destroy(first.GetGameObject());
    Frames(1);
    EXPECT_EQ(engine::Camera::Main(scene), nullptr);
}

}  // namespace
