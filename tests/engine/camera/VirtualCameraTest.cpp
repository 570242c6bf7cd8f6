/*
 * Checks that copying an object with a virtual camera redirects references inside the copied
 * hierarchy and leaves those to outside objects alone.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/object/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

using VirtualCameraTest = testing_support::SceneFixture;

TEST_F(VirtualCameraTest, ACopiedRigFollowsItsOwnTargetAndSharedTargetsStayShared) {
    engine::Transform& landmark = Object("landmark").GetTransform();
    landmark.SetPosition({0, 0, 50});
    engine::GameObject& rig = Object("rig");
    engine::GameObject& subject = scene.CreateObject("subject", &rig.GetTransform());
    auto& shot = rig.AddComponent<engine::VirtualCamera>();
    shot.follow = &subject.GetTransform();
    shot.followOffset = {0, 3, 0};
    shot.lookAt = &landmark;

    // The quaternion takes w first, so this is no rotation. The subject is a child of the rig and
    // gets copied with it; the landmark is not. The copied shot therefore sits at (20, 0, 0) plus
    // the offset (0, 3, 0).
    engine::GameObject& copy = scene.Instantiate(rig, {20, 0, 0}, glm::quat(1, 0, 0, 0));
    const auto* copiedShot = copy.GetComponent<engine::VirtualCamera>();
    ASSERT_NE(copiedShot, nullptr);
    EXPECT_EQ(copiedShot->follow, &copy.GetTransform().GetChild(0));
    EXPECT_EQ(copiedShot->lookAt, &landmark);
    const engine::CameraState state = copiedShot->State();
    EXPECT_NEAR(state.position.x, 20.0f, 1e-4f);
    EXPECT_NEAR(state.position.y, 3.0f, 1e-4f);
}

}  // namespace
