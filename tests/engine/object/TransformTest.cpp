#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Scene.h"
#include "engine/object/Transform.h"

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Transform& parent = scene.CreateObject("parent").GetTransform();
    engine::Transform& child = scene.CreateObject("child").GetTransform();

    void SetUp() override {
        parent.SetPosition({10.0f, 0.0f, 0.0f});
        parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
        parent.SetLocalScale(glm::vec3(2.0f));
    }
};

TEST_F(TransformTest, ReparentingKeepingTheWorldPoseRecomputesTheLocalOne) {
    child.SetPosition({10.0f, 0.0f, 2.0f});
    child.SetParent(&parent, true);
    ExpectNear(child.GetPosition(), {10.0f, 0.0f, 2.0f});
    ExpectNear(child.GetLossyScale(), glm::vec3(1.0f));
    ExpectNear(child.Forward(), {0.0f, 0.0f, 1.0f});
    // The parent faces +X after its 90 degree heading, so world +Z lies on its local -X.
    ExpectNear(child.GetLocalPosition(), {-1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTest, ReparentingWithoutKeepingTheWorldPoseKeepsTheLocalOne) {
    child.SetLocalPosition({0.0f, 0.0f, 1.0f});
    child.SetParent(&parent, false);
    ExpectNear(child.GetLocalPosition(), {0.0f, 0.0f, 1.0f});
    ExpectNear(child.GetPosition(), {12.0f, 0.0f, 0.0f});
    ExpectNear(child.Forward(), {1.0f, 0.0f, 0.0f});
    child.SetParent(nullptr, true);
    ExpectNear(child.GetPosition(), {12.0f, 0.0f, 0.0f});
    EXPECT_EQ(parent.ChildCount(), 0);
}

TEST_F(TransformTest, PointAndDirectionConversionsRoundTrip) {
    const glm::vec3 local{1.0f, 2.0f, 3.0f};
    const glm::vec3 world = parent.TransformPoint(local);
    ExpectNear(world, {16.0f, 4.0f, -2.0f});
    ExpectNear(parent.InverseTransformPoint(world), local);
    ExpectNear(parent.InverseTransformDirection(parent.TransformDirection(local)), local);
}

TEST_F(TransformTest, AxesFollowTheRotation) {
    ExpectNear(parent.Forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(parent.Right(), {0.0f, 0.0f, -1.0f});
    ExpectNear(parent.Up(), {0.0f, 1.0f, 0.0f});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpInPlane) {
    child.SetPosition({0.0f, 0.0f, 0.0f});
    child.LookAt({3.0f, 3.0f, 0.0f});
    ExpectNear(child.Forward(), glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f)));
    EXPECT_NEAR(glm::dot(child.Right(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_GT(child.Up().y, 0.0f);
}

TEST_F(TransformTest, LookAtItsOwnPositionChangesNothingAndStraightUpStillWorks) {
    child.SetEulerAngles({0.0f, 30.0f, 0.0f});
    const glm::quat before = child.GetRotation();
    child.LookAt(child.GetPosition());
    EXPECT_NEAR(glm::dot(before, child.GetRotation()), 1.0f, 1e-6f);
    child.LookAt(child.GetPosition() + glm::vec3(0.0f, 5.0f, 0.0f));
    ExpectNear(child.Forward(), {0.0f, 1.0f, 0.0f});
}

struct EulerCase {
    glm::vec3 degrees;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, EulerAnglesReadBackAsTheSameRotation) {
    engine::Scene scene;
    engine::Transform& t = scene.CreateObject("t").GetTransform();
    t.SetEulerAngles(GetParam().degrees);
    const glm::quat first = t.GetRotation();
    t.SetEulerAngles(t.GetEulerAngles());
    EXPECT_NEAR(std::abs(glm::dot(first, t.GetRotation())), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 90, 0}},
                                           EulerCase{{0, -135, 0}}, EulerCase{{30, 45, 60}},
                                           EulerCase{{-80, 200, 10}}, EulerCase{{90, 30, 0}},
                                           EulerCase{{-90, 0, 45}}));

TEST(TransformHeadingTest, PositiveHeadingTurnsForwardTowardRight) {
    engine::Scene scene;
    engine::Transform& t = scene.CreateObject("t").GetTransform();
    t.SetEulerAngles({0.0f, 90.0f, 0.0f});
    ExpectNear(t.Forward(), {1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(t.GetEulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
