/*
 * Checks collision geometry at two levels, first on bare shapes built from numbers and then on
 * colliders attached to scene objects. The shape tests need no scene: a table of pairs runs
 * through the yes-or-no overlap query, and capsules are set against boxes, spheres and other
 * capsules to read back gap and normals. Those contact values are then used to move a sunken
 * capsule out and measure it again. The collider test goes through world bounds instead, so it
 * covers how position, rotation, scale and the collider's own centre and size combine.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/SceneFixture.h"

namespace engine::test {
namespace {

// Serves both as the yaw axis, which has to be of unit length, and as the normal expected on top
// of a box.
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}

// The last argument holds half extents, so the cube is 2 m wide and its faces lie 1 m from the
// centre. Turned by 45 degrees, its vertical edges reach sqrt(2) = 1.414 m along x and z.
Shape UnitBox(glm::vec3 center = glm::vec3(0.0f), float yawDegrees = 0.0f) {
    return Shape::Box(center, Yaw(yawDegrees), glm::vec3(1.0f));
}

struct OverlapCase {
    const char* name;
    Shape first;
    Shape second;
    // Touching counts as overlapping: cubes with centres 2.0 m apart expect true, at 2.001 m
    // false.
    bool overlaps;
};

class ShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlapTest, AgreesWithTheGeometryBothWaysRound) {
    const OverlapCase& c = GetParam();
    // Asked from both sides because the two shapes may be of different kinds, and the answer must
    // not depend on which one is asked. For example, a sphere at (1.3, 0, 1.3) is 0.424 m from the
    // cube's edge, within its 0.5 m radius; at 1.4 the distance is 0.566 m.
    EXPECT_EQ(c.first.Overlaps(c.second), c.overlaps);
    EXPECT_EQ(c.second.Overlaps(c.first), c.overlaps);
}

// The "near" cases have overlapping bounds, so only the exact test can tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"boxes_touching_faces", UnitBox(), UnitBox({2.0f, 0.0f, 0.0f}), true},
        OverlapCase{"boxes_a_hair_apart", UnitBox(), UnitBox({2.001f, 0.0f, 0.0f}), false},
        // Two diamonds (turned 45 degrees) side by side along the diagonal.
        OverlapCase{"turned_boxes_near", UnitBox({}, 45.0f), UnitBox({1.5f, 0.0f, 1.5f}, 45.0f),
                    false},
        OverlapCase{"turned_boxes_crossing", UnitBox({}, 45.0f), UnitBox({1.3f, 0.0f, 1.3f}, 45.0f),
                    true},
        OverlapCase{"turned_box_corner_into_box", UnitBox(), UnitBox({2.3f, 0.0f, 0.0f}, 45.0f),
                    true},
        OverlapCase{"sphere_off_box_corner_near", UnitBox(), Shape::Sphere({1.4f, 0, 1.4f}, 0.5f),
                    false},
        OverlapCase{"sphere_on_box_corner", UnitBox(), Shape::Sphere({1.3f, 0, 1.3f}, 0.5f), true},
        OverlapCase{"sphere_inside_box", UnitBox(), Shape::Sphere({0.2f, 0, 0}, 0.1f), true},
        OverlapCase{"upright_capsule_beside_box", UnitBox(),
                    Shape::Capsule({1.25f, -3, 0}, {1.25f, 3, 0}, 0.3f), true},
        OverlapCase{"upright_capsule_near_box", UnitBox(),
                    Shape::Capsule({1.35f, -3, 0}, {1.35f, 3, 0}, 0.3f), false},
        OverlapCase{"lying_capsule_over_box", UnitBox(),
                    Shape::Capsule({-3, 1.2f, 0}, {3, 1.2f, 0}, 0.3f), true},
        OverlapCase{"lying_capsule_through_box", UnitBox(),
                    Shape::Capsule({-3, 0.5f, 0}, {3, 0.5f, 0}, 0.3f), true},
        OverlapCase{"capsule_across_turned_box_corner", UnitBox({}, 45.0f),
                    Shape::Capsule({1.7f, 0, -3}, {1.7f, 0, 3}, 0.3f), true},
        OverlapCase{"capsule_past_turned_box_corner", UnitBox({}, 45.0f),
                    Shape::Capsule({1.8f, 0, -3}, {1.8f, 0, 3}, 0.3f), false},
        OverlapCase{"crossed_capsules_near", Shape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.3f),
                    Shape::Capsule({0, 0.7f, -1}, {0, 0.7f, 1}, 0.3f), false},
        OverlapCase{"crossed_capsules_touching", Shape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.3f),
                    Shape::Capsule({0, 0.5f, -1}, {0, 0.5f, 1}, 0.3f), true},
        OverlapCase{"capsule_end_beyond_sphere", Shape::Capsule({0, 0, 0}, {0, 1, 0}, 0.2f),
                    Shape::Sphere({0, 1.75f, 0}, 0.5f), false},
        OverlapCase{"spheres_touching", Shape::Sphere({}, 1.0f), Shape::Sphere({0, 0, 1.5f}, 0.5f),
                    true}),
    CaseName());

TEST(ShapeContactTest, ReportsTheGapAndTheSurfaceUnderACapsule) {
    const Shape box = UnitBox();
    // Standing on top, 0.1 m clear.
    const Shape::Contact above = box.ContactWithCapsule({0, 1.4f, 0}, {0, 3, 0}, 0.3f);
    // The core's lower end is at 1.4, the top face at 1 and the radius is 0.3, so the gap is 1.4 -
    // 1 - 0.3 = 0.1.
    EXPECT_NEAR(above.gap, 0.1f, 1e-5f);
    EXPECT_NEAR(glm::distance(above.normal, kUp), 0.0f, 1e-5f);

    // Resting on the rim: the contact leans outward, but the surface there is the top.
    const Shape::Contact rim = box.ContactWithCapsule({1.2f, 1.2f, 0}, {1.2f, 3, 0}, 0.3f);
    // The core's end lies 0.2 m out and 0.2 m above the edge at (1, 1), so the normal is about
    // (0.707, 0.707, 0), which passes both bounds.
    EXPECT_LT(rim.normal.y, 0.8f);
    EXPECT_GT(rim.normal.x, 0.5f);
    EXPECT_NEAR(glm::distance(rim.surfaceNormal, kUp), 0.0f, 1e-5f);

    // Against a side face the surface is the side.
    const Shape::Contact side = box.ContactWithCapsule({1.2f, -0.5f, 0}, {1.2f, 0.5f, 0}, 0.3f);
    // The core runs 0.2 m from the face, less than the 0.3 m radius, hence a negative gap of -0.1.
    EXPECT_NEAR(side.gap, -0.1f, 1e-5f);
    EXPECT_NEAR(glm::distance(side.surfaceNormal, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

// However deep the capsule sits, moving it by -gap along the normal leaves it touching.
TEST(ShapeContactTest, DepenetrationAlongTheNormalLeavesTheCapsuleJustTouching) {
    // The points a and b are the ends of the capsule's core segment; the round surface lies one
    // radius beyond them.
    struct Deep {
        Shape shape;
        glm::vec3 a;
        glm::vec3 b;
    };
    const Deep cases[] = {
        {UnitBox(), {0.2f, -0.5f, 0.1f}, {0.2f, 0.5f, 0.1f}},             // core inside the box
        {UnitBox({}, 30.0f), {0.9f, 0.0f, 0.0f}, {0.9f, 2.0f, 0.0f}},     // through the top
        {UnitBox(), {0.0f, 0.9f, 0.0f}, {0.0f, 2.5f, 0.0f}},              // sunk into the top
        {UnitBox(), {1.1f, -0.2f, 0.0f}, {1.1f, 0.2f, 0.0f}},             // shallow, beside
        {Shape::Sphere({0.0f, 1.0f, 0.0f}, 0.5f), {0, 0, 0}, {0, 2, 0}},  // centre on the core
        {Shape::Sphere({0.1f, 1.0f, 0.0f}, 0.5f), {0, 0, 0}, {0, 2, 0}},
        {Shape::Capsule({-1, 1, 0}, {1, 1, 0}, 0.2f), {0, 0, 0}, {0, 2, 0}},  // crossing cores
    };
    constexpr float kRadius = 0.3f;
    for (const Deep& c : cases) {
        const Shape::Contact contact = c.shape.ContactWithCapsule(c.a, c.b, kRadius);
        // A case that starts clear would prove nothing about pushing out, so it ends the whole
        // test, later cases included.
        ASSERT_LT(contact.gap, 0.0f);
        // Where the cores meet, their difference has no length and gives no direction, yet the
        // normal must still be a unit vector or the push below would have the wrong length.
        EXPECT_NEAR(glm::length(contact.normal), 1.0f, 1e-5f);
        // The gap is negative here, so negating it moves the capsule along the normal, away from
        // the shape. For the sphere at x = 0.1 the gap is 0.1 - 0.5 - 0.3 = -0.7, so the push is
        // 0.7 m.
        const glm::vec3 push = contact.normal * -contact.gap;
        const Shape::Contact after = c.shape.ContactWithCapsule(c.a + push, c.b + push, kRadius);
        EXPECT_NEAR(after.gap, 0.0f, 1e-4f) << "capsule " << c.a.x << "," << c.a.y;
    }
}

// The colliders place their volumes by the object's whole world transform.
class ColliderShapeTest : public testing_support::SceneFixture {};

TEST_F(ColliderShapeTest, VolumesFollowPositionRotationAndScale) {
    GameObject& object = Object("box");
    object.GetTransform().SetPosition({1, 2, 3});
    object.GetTransform().SetRotation(Yaw(90.0f));  // local x points along world -z
    object.GetTransform().SetLocalScale({2, 1, 1});
    BoxCollider& box = object.AddComponent<BoxCollider>();
    // The centre offset is scaled and turned too: 0.5 becomes 1 along local x, which moves the
    // box's middle from z = 3 to z = 2.
    box.center = {0.5f, 0, 0};
    box.size = {1, 1, 2};
    const Aabb boxBounds = box.GetBounds();
    // The scaled size is (2, 1, 2) around (1, 2, 2), giving x from 0 to 2, y from 1.5 to 2.5 and z
    // from 1 to 3.
    EXPECT_NEAR(glm::distance(boxBounds.min, glm::vec3(0, 1.5f, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(boxBounds.max, glm::vec3(2, 2.5f, 3)), 0.0f, 1e-5f);

    GameObject& parent = Object("parent");
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    GameObject& child = scene.CreateObject("ball", &parent.GetTransform());
    child.GetTransform().SetLocalScale({1, 0.5f, 1});
    SphereCollider& sphere = child.AddComponent<SphereCollider>();
    sphere.radius = 0.5f;
    const Aabb ballBounds = sphere.GetBounds();
    // Parent and child scales multiply to (2, 1, 2), so the radius is 0.5 * 2 = 1 and the width 2.
    EXPECT_NEAR(ballBounds.max.x - ballBounds.min.x, 2.0f, 1e-5f);  // largest scale wins

    GameObject& lying = Object("capsule");
    lying.GetTransform().SetEulerAngles({0, 0, 90});  // local y along world x
    CapsuleCollider& capsule = lying.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 3.0f;
    const Aabb capsuleBounds = capsule.GetBounds();
    // The height includes both round ends: 3 m in total reaches 1.5 m each way along x, with the
    // 0.5 m radius on the other axes.
    EXPECT_NEAR(glm::distance(capsuleBounds.min, glm::vec3(-1.5f, -0.5f, -0.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(capsuleBounds.max, glm::vec3(1.5f, 0.5f, 0.5f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
