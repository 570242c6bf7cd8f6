/*
 * Checks the geometry of Transform: parenting, conversions between local and world space, axes,
 * LookAt and Euler angles, and the world pose it keeps between changes. The first tests use a
 * parent with a simple pose, so that expected values can be worked out by hand and compared within
 * a tolerance. The last fixture takes the opposite way: it applies random edits to a tree and
 * compares each read exactly with a pose recomputed from the local values.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/math/Random.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// With its 90 degree heading, scale of 2 and position of x = 10, the parent takes a local point
// (x, y, z) to the world point (10 + 2z, 2y, -2x). The expected values below follow from that. The
// child starts without a parent.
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
    // The child is 2 units from the parent along world +Z. Dividing by the parent's scale gives a
    // local distance of 1, and the child's own local scale must become 0.5 for its world scale to
    // stay at 1.
    child.SetPosition({10.0f, 0.0f, 2.0f});
    child.SetParent(&parent, true);
    ExpectNear(child.GetPosition(), {10.0f, 0.0f, 2.0f});
    ExpectNear(child.GetLossyScale(), glm::vec3(1.0f));
    ExpectNear(child.Forward(), {0.0f, 0.0f, 1.0f});
    // The parent faces +X after its 90 degree heading, so world +Z lies on its local -X.
    ExpectNear(child.GetLocalPosition(), {-1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTest, ReparentingWithoutKeepingTheWorldPoseKeepsTheLocalOne) {
    // The local pose is kept, so the child moves in the world: local z = 1 becomes 10 + 2 = 12 in
    // x, and its forward turns with the parent's heading.
    child.SetLocalPosition({0.0f, 0.0f, 1.0f});
    child.SetParent(&parent, false);
    ExpectNear(child.GetLocalPosition(), {0.0f, 0.0f, 1.0f});
    ExpectNear(child.GetPosition(), {12.0f, 0.0f, 0.0f});
    ExpectNear(child.Forward(), {1.0f, 0.0f, 0.0f});
    // Detaching with the world pose kept must leave the child where the parent had put it.
    child.SetParent(nullptr, true);
    ExpectNear(child.GetPosition(), {12.0f, 0.0f, 0.0f});
    EXPECT_EQ(parent.ChildCount(), 0);
}

TEST_F(TransformTest, PointAndDirectionConversionsRoundTrip) {
    const glm::vec3 local{1.0f, 2.0f, 3.0f};
    const glm::vec3 world = parent.TransformPoint(local);
    // From (1, 2, 3): x is 10 + 2 * 3 = 16, y is 2 * 2 = 4 and z is -2 * 1 = -2.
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
    // A level right axis means that LookAt added no roll; the check on Up rules out the
    // upside-down pose, which has a level right axis too.
    EXPECT_NEAR(glm::dot(child.Right(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_GT(child.Up().y, 0.0f);
}

TEST_F(TransformTest, LookAtItsOwnPositionChangesNothingAndStraightUpStillWorks) {
    child.SetEulerAngles({0.0f, 30.0f, 0.0f});
    const glm::quat before = child.GetRotation();
    // The direction to the target has zero length here and cannot be normalized, so the rotation
    // must be left as it was.
    child.LookAt(child.GetPosition());
    EXPECT_NEAR(glm::dot(before, child.GetRotation()), 1.0f, 1e-6f);
    // Looking straight up makes forward parallel to the world's up, so their cross product gives
    // no right axis and another one has to be chosen.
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
    // The angles may read back as other numbers, since different triples can describe one
    // rotation, so rotations are compared instead. The absolute value is needed because a
    // quaternion and its negative are the same rotation.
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

// The world pose a transform keeps between changes must always be what its parent chain
// gives right now. A tree of transforms takes random edits (local and world poses,
// scales, re-parenting with and without keeping the world pose) between random reads,
// and every read is compared, bit for bit, with the pose worked out afresh from the local
// poses up the chain.
class TransformCacheTest : public ::testing::Test {
protected:
    engine::Scene scene;
    std::vector<engine::Transform*> nodes;

    // Works from the root down through recursion. The scale is applied first, then the rotation,
    // then the translation, and the parent's matrix goes on the left.
    static glm::mat4 Fresh(const engine::Transform& t) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.GetLocalPosition()) *
                                glm::mat4_cast(t.GetLocalRotation()) *
                                glm::scale(glm::mat4(1.0f), t.GetLocalScale());
        return t.GetParent() ? Fresh(*t.GetParent()) * local : local;
    }
    // Sends the local position through the parent's matrix instead of reading it from the node's
    // own. The comparisons are exact, so these helpers have to follow the same order of float
    // operations as Transform; an equal formula grouped differently could round differently.
    static glm::vec3 FreshPosition(const engine::Transform& t) {
        return t.GetParent()
                   ? glm::vec3(Fresh(*t.GetParent()) * glm::vec4(t.GetLocalPosition(), 1.0f))
                   : t.GetLocalPosition();
    }
    // Normalized at each level below the root, not once at the end, which would change the last
    // bits.
    static glm::quat FreshRotation(const engine::Transform& t) {
        return t.GetParent() ? glm::normalize(FreshRotation(*t.GetParent()) * t.GetLocalRotation())
                             : t.GetLocalRotation();
    }
    // A plain product of the scales along the chain, component by component, with rotations left
    // out.
    static glm::vec3 FreshScale(const engine::Transform& t) {
        return t.GetParent() ? FreshScale(*t.GetParent()) * t.GetLocalScale() : t.GetLocalScale();
    }
};

TEST_F(TransformCacheTest, EveryReadMatchesThePoseWorkedOutAfresh) {
    // The seed is fixed, so a failing step number can be reached again by another run.
    engine::Random random(5);
    for (int i = 0; i < 12; ++i) {
        // The parent is drawn from the nodes already made, as the upper bound is excluded: node 1
        // can only hang under node 0, node 2 under 0 or 1. This gives one tree without cycles.
        engine::Transform* parent =
            i == 0 ? nullptr : nodes[static_cast<std::size_t>(random.Range(0, i))];
        nodes.push_back(&scene.CreateObject("node", parent).GetTransform());
    }
    // The bound must match the 12 nodes built above.
    const auto anyNode = [&] { return nodes[static_cast<std::size_t>(random.Range(0, 12))]; };
    const auto anyVector = [&](float spread) {
        return glm::vec3(random.Range(-spread, spread), random.Range(-spread, spread),
                         random.Range(-spread, spread));
    };
    for (int step = 0; step < 3000; ++step) {
        engine::Transform& node = *anyNode();
        // Draws 0 to 8: eight kinds of edit, and the value 8 falls to the default.
        switch (random.Range(0, 9)) {
            case 0:
                node.SetLocalPosition(anyVector(5.0f));
                break;
            case 1:
                node.SetLocalEulerAngles(anyVector(180.0f));
                break;
            case 2:
                // Uniform and at least 0.5, so the matrices stay invertible for the
                // InverseTransformPoint check.
                node.SetLocalScale(glm::vec3(random.Range(0.5f, 2.0f)));
                break;
            case 3:
                node.SetPosition(anyVector(5.0f));
                break;
            case 4:
                node.SetEulerAngles(anyVector(180.0f));
                break;
            case 5:
                node.LookAt(anyVector(9.0f));
                break;
            case 6: {
                engine::Transform* other = anyNode();
                // Hanging a node under itself or one of its descendants would close a loop, and
                // the recursion in Fresh would not end. In that case the node becomes a root
                // instead.
                if (other == &node || other->IsChildOf(node)) {
                    node.SetParent(nullptr, random.Range(0, 2) == 0);
                } else {
                    node.SetParent(other, random.Range(0, 2) == 0);
                }
                break;
            }
            case 7:
                node.Rotate(anyVector(30.0f));
                break;
            default:
                break;  // a read-only step: several reads in a row hit the kept pose
        }
        // Reads of a few parts only, so that some transforms keep part of their pose while
        // the rest is stale.
        engine::Transform& read = *anyNode();
        const glm::vec3 point = anyVector(1.0f);
        switch (random.Range(0, 5)) {
            case 0:
                ASSERT_EQ(read.GetPosition(), FreshPosition(read)) << "step " << step;
                break;
            case 1:
                ASSERT_EQ(read.GetRotation(), FreshRotation(read)) << "step " << step;
                break;
            case 2:
                ASSERT_EQ(read.GetLossyScale(), FreshScale(read)) << "step " << step;
                break;
            case 3:
                // The expected value goes through the inverse of the whole world matrix, in line
                // with the exact comparison.
                ASSERT_EQ(read.InverseTransformPoint(point),
                          glm::vec3(glm::inverse(Fresh(read)) * glm::vec4(point, 1.0f)))
                    << "step " << step;
                break;
            default:
                ASSERT_EQ(read.LocalToWorldMatrix(), Fresh(read)) << "step " << step;
                break;
        }
    }
}

}  // namespace
