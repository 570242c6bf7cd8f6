/*
 * Tests a component that turns an object to face the camera's screen. The tests build signs and
 * cameras in the fixture's scene, let frames pass and then check the resulting turn. A sign is
 * expected to take its orientation from the camera's, turned about, and not to aim at the camera's
 * position, so where either of them stands does not matter. The turn must survive changes to the
 * sign, its parent and the camera, and a camera that goes must be replaced by the next.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "game/base/utils/LookAtCamera.h"
#include "tests/support/SceneFixture.h"

namespace {

class LookAtCameraTest : public testing_support::SceneFixture {
protected:
    engine::Camera& MakeCamera(glm::vec3 eulerDegrees, const char* name = "camera") {
        engine::GameObject& object = Object(name);
        object.GetTransform().SetPosition({0.0f, 8.0f, -6.0f});
        object.GetTransform().SetEulerAngles(eulerDegrees);
        return object.AddComponent<engine::Camera>();
    }

    // A sign with the component, optionally under a turned parent.
    engine::Transform& MakeSign(glm::vec3 position, engine::Transform* parent = nullptr) {
        engine::GameObject& object = scene.CreateObject("sign", parent);
        object.GetTransform().SetPosition(position);
        object.AddComponent<LookAtCamera>();
        return object.GetTransform();
    }

    // Opposite forwards alone would leave the sign free to roll about the view axis; matching the
    // up vectors as well fixes the whole orientation.
    static void ExpectFacesScreen(const engine::Transform& sign, const engine::Camera& camera) {
        const glm::vec3 forward = sign.Forward();
        const glm::vec3 up = sign.Up();
        const glm::vec3 viewForward = camera.Forward();
        const glm::vec3 viewUp = camera.Up();
        EXPECT_NEAR(glm::distance(forward, -viewForward), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(up, viewUp), 0.0f, 1e-4f);
    }
};

TEST_F(LookAtCameraTest, FacesTheScreenSquarelyWhereverItStands) {
    engine::Camera& camera = MakeCamera({50.0f, 30.0f, 10.0f});
    engine::Transform& parent = Object("turned parent").GetTransform();
    // Under a turned parent, a rotation worked out from the camera can't simply be stored as the
    // local one; the world result has to come out right.
    parent.SetEulerAngles({0.0f, 120.0f, 25.0f});
    engine::Transform* const signs[] = {
        &MakeSign({0.0f, 0.0f, 0.0f}),
        &MakeSign({5.0f, 1.0f, 9.0f}),  // off to one side: still parallel to the screen
        &MakeSign({-3.0f, 0.0f, 2.0f}, &parent),
    };
    Frames(1);
    for (const engine::Transform* sign : signs) {
        ExpectFacesScreen(*sign, camera);
    }
}

TEST_F(LookAtCameraTest, FollowsTheCameraAsItTurns) {
    engine::Camera& camera = MakeCamera({30.0f, 0.0f, 0.0f});
    engine::Transform& sign = MakeSign({1.0f, 0.0f, 1.0f});
    for (const glm::vec3 euler :
         {glm::vec3(30, 0, 0), glm::vec3(60, 90, 0), glm::vec3(0, 200, 5)}) {
        camera.GetTransform().SetEulerAngles(euler);
        Frames(1);
        ExpectFacesScreen(sign, camera);
    }
}

TEST_F(LookAtCameraTest, TurnsBackWhenItOrItsParentIsTurnedUnderAStillCamera) {
    engine::Camera& camera = MakeCamera({35.0f, 20.0f, 0.0f});
    engine::Transform& parent = Object("parent").GetTransform();
    engine::Transform& sign = MakeSign({2.0f, 0.0f, 1.0f}, &parent);
    Frames(1);
    ExpectFacesScreen(sign, camera);

    // The camera stays still here, so a component that only reacted to camera changes would leave
    // the sign askew.
    sign.SetEulerAngles({10.0f, 70.0f, 0.0f});
    Frames(1);
    ExpectFacesScreen(sign, camera);

    parent.SetEulerAngles({0.0f, 33.0f, 12.0f});
    Frames(1);
    ExpectFacesScreen(sign, camera);

    // A camera that only slides leaves the turn as it was, to the bit.
    const glm::quat before = sign.GetRotation();
    camera.GetTransform().SetPosition(camera.GetTransform().GetPosition() +
                                      glm::vec3(3.0f, 0.0f, 1.0f));
    Frames(1);
    // Exact equality can be asked for because the result depends on the camera's rotation and not
    // on its position.
    EXPECT_EQ(sign.GetRotation(), before);
    ExpectFacesScreen(sign, camera);
}

TEST_F(LookAtCameraTest, WaitsForACameraAndPicksUpTheNextOneWhenItsCameraGoes) {
    engine::Transform& sign = MakeSign({0.0f, 0.0f, 0.0f});
    sign.SetEulerAngles({0.0f, 45.0f, 0.0f});
    const glm::quat untouched = sign.GetRotation();
    Frames(2);
    EXPECT_EQ(sign.GetRotation(), untouched) << "no camera: left as it is";

    engine::Camera& first = MakeCamera({40.0f, 10.0f, 0.0f}, "first");
    Frames(1);
    ExpectFacesScreen(sign, first);

    scene.Destroy(first.GetGameObject());
    Frames(1);  // the camera goes at the end of this frame
    engine::Camera& second = MakeCamera({20.0f, 250.0f, 0.0f}, "second");
    // One frame must be enough to drop the old camera and find the new one. The reference named
    // first is no longer valid by now.
    Frames(1);
    ExpectFacesScreen(sign, second);
}

TEST_F(LookAtCameraTest, AnInactiveSignIsLeftAsItIs) {
    MakeCamera({40.0f, 10.0f, 0.0f});
    engine::Transform& sign = MakeSign({0.0f, 0.0f, 0.0f});
    sign.GetGameObject().SetActive(false);
    Frames(2);
    // glm takes w first, so this is the identity rotation the sign started with.
    EXPECT_EQ(sign.GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
