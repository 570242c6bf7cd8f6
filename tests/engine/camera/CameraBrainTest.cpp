/*
 * Checks how a CameraBrain picks one of several virtual cameras and moves the real camera to it.
 * The brain shares an object with the Camera, and each frame its choice shows in that object's
 * position and heading and in the camera's field of view. Tests enable shots, change priorities or
 * set the default blend, then step frames and compare the result. Each handover is also recorded
 * as text, so both the choice and the sequence of changes can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

// Compares each component by itself, so eps limits the error per axis and not the distance between
// the points.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// A main camera with a brain, and virtual cameras to move it between. Shots are made
// disabled so each test decides when they go live.
class CameraBrainTest : public testing_support::SceneFixture {
protected:
    // The camera and the brain are added to this object by the initializers below, so it has to
    // stay declared first.
    engine::GameObject& cameraObject = Object("main camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::CameraBrain& brain = cameraObject.AddComponent<engine::CameraBrain>();
    std::vector<std::string> activations;

    void SetUp() override {
        brain.OnCameraActivated.Subscribe(
            [this](engine::VirtualCamera& incoming, engine::VirtualCamera* outgoing) {
                // The outgoing camera is null when there was none before. The names are turned
                // into text right here, so the list stays readable after a camera has been
                // destroyed.
                activations.push_back(incoming.GetGameObject().GetName() + " from " +
                                      (outgoing ? outgoing->GetGameObject().GetName() : "none"));
            });
    }

    // The heading is the rotation about the Y axis in degrees. The default priority of 10 lets a
    // test make a shot win by giving it a larger number.
    engine::VirtualCamera& Shot(const char* name, glm::vec3 position, float heading, float fov,
                                int priority = 10) {
        engine::GameObject& object = Object(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles({0.0f, heading, 0.0f});
        auto& shot = object.AddComponent<engine::VirtualCamera>();
        shot.fieldOfView = fov;
        shot.priority = priority;
        // Switched off before any frame has run with it, so the brain does not see it until a test
        // enables it.
        shot.SetEnabled(false);
        return shot;
    }
    float Heading() const { return cameraObject.GetTransform().GetEulerAngles().y; }
    glm::vec3 Position() const { return cameraObject.GetTransform().GetPosition(); }
};

TEST_F(CameraBrainTest, TheHighestPriorityWinsAndTiesGoToTheLastEnabled) {
    auto& low = Shot("low", {1, 0, 0}, 0, 60, 5);
    auto& high = Shot("high", {2, 0, 0}, 0, 60, 10);
    auto& alsoHigh = Shot("also high", {3, 0, 0}, 0, 60, 10);
    // With a cut, one frame is enough for the camera to arrive, so positions can be checked right
    // after each change.
    brain.SetDefaultBlend(engine::CameraBlendStyle::Cut, 0.0f);

    low.SetEnabled(true);
    // Enabled before "high" although it was created after it. When "high" then wins the tie, that
    // shows that the order of enabling decides and not the order of creation.
    alsoHigh.SetEnabled(true);
    high.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &high);
    ExpectNear(Position(), {2, 0, 0});

    high.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &alsoHigh);

    // Priority is read every frame, not only when a camera is enabled.
    low.priority = 20;
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &low);
    ExpectNear(Position(), {1, 0, 0});

    EXPECT_EQ(activations, (std::vector<std::string>{"high from none", "also high from high",
                                                     "low from also high"}));
}

TEST_F(CameraBrainTest, TheFirstShotAndZeroSecondBlendsCutInTheSameFrame) {
    auto& choose = Shot("choose", {0, 5, -10}, 0, 40);
    auto& idle = Shot("idle", {10, 5, 0}, 90, 70);

    // Even with a linear default blend, the very first shot is taken at once.
    brain.SetDefaultBlend(engine::CameraBlendStyle::Linear, 1.0f);
    choose.SetEnabled(true);
    Frames(1);
    ExpectNear(Position(), {0, 5, -10});
    EXPECT_FALSE(brain.IsBlending());

    // The style is still linear; the length of zero alone has to make this a cut.
    brain.SetDefaultBlend(engine::CameraBlendStyle::Linear, 0.0f);
    choose.priority = 0;
    choose.SetEnabled(false);
    idle.priority = 4;
    idle.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &idle);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Position(), {10, 5, 0});
    EXPECT_NEAR(Heading(), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 70.0f);
    EXPECT_EQ(activations, (std::vector<std::string>{"choose from none", "idle from choose"}));
}

TEST_F(CameraBrainTest, AOneSecondLinearBlendIsHalfWayAfterHalfASecond) {
    auto& from = Shot("from", {0, 0, 0}, 0, 40);
    auto& to = Shot("to", {10, 2, 0}, 90, 80, 20);
    from.SetEnabled(true);
    Frames(1);

    // Set after the first shot is live, so it applies to the change to "to".
    brain.SetDefaultBlend(engine::CameraBlendStyle::Linear, 1.0f);
    to.SetEnabled(true);
    Frames(1);
    // The frame that notices the change still shows where the camera was.
    EXPECT_EQ(brain.LiveCamera(), &to);
    EXPECT_TRUE(brain.IsBlending());
    ExpectNear(Position(), {0, 0, 0});

    // Half way on every value: x from 0 to 10 gives 5, y from 0 to 2 gives 1, the heading from 0
    // to 90 gives 45 and the field of view from 40 to 80 gives 60.
    Seconds(0.5);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_NEAR(brain.BlendProgress(), 0.5f, 1e-4f);
    ExpectNear(Position(), {5, 1, 0});
    EXPECT_NEAR(Heading(), 45.0f, 0.01f);
    EXPECT_NEAR(camera.fieldOfView, 60.0f, 0.01f);

    Seconds(0.5);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Position(), {10, 2, 0});
    EXPECT_NEAR(Heading(), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 80.0f);
}

TEST_F(CameraBrainTest, ANewLiveCameraMidBlendBlendsOnFromWhereTheCameraIs) {
    auto& a = Shot("a", {0, 0, 0}, 0, 60);
    auto& b = Shot("b", {10, 0, 0}, 0, 60, 20);
    auto& c = Shot("c", {0, 0, 10}, 0, 60, 30);
    a.SetEnabled(true);
    Frames(1);
    brain.SetDefaultBlend(engine::CameraBlendStyle::Linear, 1.0f);
    b.SetEnabled(true);
    Frames(1);
    Seconds(0.5);
    ExpectNear(Position(), {5, 0, 0});

    // c takes over while the camera is at (5, 0, 0), half way between a and b. The new blend has
    // to start from that point and from zero progress, without a jump to b.
    c.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &c);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_NEAR(brain.BlendProgress(), 0.0f, 1e-6f);
    ExpectNear(Position(), {5, 0, 0});
    Seconds(0.5);
    // Half way from (5, 0, 0) to c at (0, 0, 10). Starting from b's own position would give (5, 0,
    // 5) instead.
    ExpectNear(Position(), {2.5f, 0, 5});

    // Lowering c mid-blend hands back to b, again from where the camera is now, and with
    // the default blend as it is at that moment.
    brain.SetDefaultBlend(engine::CameraBlendStyle::Cut, 1.0f);
    c.priority = 0;
    Frames(1);
    // b is still enabled with priority 20, above a's 10, so it is next in line. The cut puts the
    // camera at b in this same frame although the blend was given a length of one second.
    EXPECT_EQ(brain.LiveCamera(), &b);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Position(), {10, 0, 0});
    EXPECT_EQ(activations,
              (std::vector<std::string>{"a from none", "b from a", "c from b", "b from c"}));
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsAreTrackedEveryFrame) {
    engine::Transform& pet = Object("pet").GetTransform();
    auto& shot = Shot("follow", {}, 0, 50);
    // With a follow target, the position comes from the target plus the offset, and the shot's own
    // position at the origin is not used.
    shot.follow = &pet;
    shot.followOffset = {0, 10, -10};
    shot.lookAt = &pet;
    shot.SetEnabled(true);
    Frames(1);
    ExpectNear(Position(), {0, 10, -10});
    // Looking down at 45 degrees towards +Z.
    ExpectNear(cameraObject.GetTransform().Forward(), glm::normalize(glm::vec3(0, -1, 1)));

    pet.SetPosition({4, 0, 0});
    Frames(1);
    ExpectNear(Position(), {4, 10, -10});
    // Looking straight at the pet puts it in the middle of the picture, which is x = 400 on a
    // screen 800 wide. This shows that the aim has moved along with the target.
    EXPECT_NEAR(camera.WorldToScreenPoint(pet.GetPosition(), {800, 600}).x, 400.0f, 0.01f);
}

TEST_F(CameraBrainTest, DestroyingTheLiveCameraHandsOverToTheNext) {
    auto& backup = Shot("backup", {1, 0, 0}, 0, 60, 1);
    auto& live = Shot("live", {2, 0, 0}, 0, 60, 5);
    backup.SetEnabled(true);
    live.SetEnabled(true);
    // Set before the first frame, so the later handover to the backup is a cut as well.
    brain.SetDefaultBlend(engine::CameraBlendStyle::Cut, 0.0f);
    Frames(1);
    ASSERT_EQ(brain.LiveCamera(), &live);

    // The destroyed camera is passed over in the frame it goes, while it still exists to be
    // named as the one handed over from.
    scene.Destroy(live.GetGameObject());
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &backup);
    ExpectNear(Position(), {1, 0, 0});
    EXPECT_EQ(activations.back(), "backup from live");
    // A second frame after the destruction checks that the brain stays on the backup once the
    // change has been dealt with.
    Frames(1);
    EXPECT_EQ(brain.LiveCamera(), &backup);

    // With no virtual camera left the camera stays where it was.
    backup.SetEnabled(false);
    Frames(1);
    // The brain gives up its live camera, but leaves the transform as the last shot set it.
    EXPECT_EQ(brain.LiveCamera(), nullptr);
    ExpectNear(Position(), {1, 0, 0});
}

}  // namespace
