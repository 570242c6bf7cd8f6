/*
 * Checks how a scene's colliders become navigation geometry, and that a mesh built from them
 * blocks the right places. Tests put colliders on scene objects, call CollectStaticColliders and
 * compare the boxes and cylinders it returns; the last one lets the world build straight from the
 * scene and asks for paths. Lookups by index rely on shapes being collected in the order their
 * objects were created.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/nav/StaticColliderGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/nav/NavFixture.h"

namespace {

using nav_test::NavFixture;

class StaticColliderGeometryTest : public NavFixture {
protected:
    // The size is the full edge length, while NavGeometry boxes store half extents. The collider
    // is returned by reference so that a test can change one property in the same statement.
    engine::BoxCollider& Box(const char* name, glm::vec3 position, glm::vec3 size) {
        engine::GameObject& object = Object(name);
        object.GetTransform().SetPosition(position);
        engine::BoxCollider& box = object.AddComponent<engine::BoxCollider>();
        box.size = size;
        return box;
    }
};

TEST_F(StaticColliderGeometryTest, OnlyStaticSolidCollidersAreCollected) {
    // Centred at -0.1 and 0.2 thick, so the top lies at y = 0. Each box after it differs from a
    // plain static one in a single way, so a failure points at one rule.
    Box("floor", {0, -0.1f, 0}, {20, 0.2f, 20});
    Box("trigger", {1, 1, 1}, {1, 1, 1}).isTrigger = true;
    Box("kinematic", {2, 1, 2}, {1, 1, 1}).kinematic = true;
    Box("disabled", {3, 1, 3}, {1, 1, 1}).SetEnabled(false);
    Box("inactive", {4, 1, 4}, {1, 1, 1}).GetGameObject().SetActive(false);
    engine::BoxCollider& person = Box("person", {5, 1, 5}, {1, 1, 1});
    person.GetGameObject().AddComponent<engine::CharacterMover>();

    const engine::NavGeometry collected = engine::CollectStaticColliders(scene);
    ASSERT_EQ(collected.Boxes().size(), 1u);
    // With one box left, its centre tells that it is the floor and not one of the others.
    EXPECT_EQ(collected.Boxes()[0].center, glm::vec3(0, -0.1f, 0));
    EXPECT_TRUE(collected.Cylinders().empty());
}

TEST_F(StaticColliderGeometryTest, ShapesFollowTheirTransforms) {
    // A turned, scaled box with an offset centre.
    engine::BoxCollider& box = Box("box", {1, 0, 0}, {1, 2, 3});
    // The offset lies along the y axis, about which the box is turned, so the turn leaves it
    // alone: (1, 0, 0) + (0, 1, 0) gives the centre (1, 1, 0) expected below.
    box.center = {0, 1, 0};
    box.GetTransform().SetLocalScale({2, 1, 1});
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    box.GetTransform().SetRotation(turn);

    engine::GameObject& ball = Object("ball");
    ball.GetTransform().SetPosition({0, 2, 0});
    ball.GetTransform().SetLocalScale({1, 3, 1});
    ball.AddComponent<engine::SphereCollider>().radius = 0.5f;

    engine::GameObject& post = Object("post");
    post.GetTransform().SetPosition({4, 1, 0});
    engine::CapsuleCollider& upright = post.AddComponent<engine::CapsuleCollider>();
    upright.radius = 0.25f;
    upright.height = 2.0f;

    engine::GameObject& log = Object("log");
    // A quarter turn about z lays the capsule's long y axis along x. An upright cylinder cannot
    // describe that, so this one is expected among the boxes.
    log.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    engine::CapsuleCollider& lying = log.AddComponent<engine::CapsuleCollider>();
    lying.radius = 0.3f;
    lying.height = 3.0f;

    const engine::NavGeometry collected = engine::CollectStaticColliders(scene);
    ASSERT_EQ(collected.Boxes().size(), 2u);
    ASSERT_EQ(collected.Cylinders().size(), 2u);

    const engine::NavGeometry::Box& turned = collected.Boxes()[0];
    EXPECT_NEAR(glm::distance(turned.center, glm::vec3(1, 1, 0)), 0.0f, 1e-5f);
    // Size times scale, halved: (1 x 2, 2 x 1, 3 x 1) / 2 = (1, 1, 1.5).
    EXPECT_NEAR(glm::distance(turned.halfExtents, glm::vec3(1, 1, 1.5f)), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(turned.rotation, turn)), 1.0f, 1e-5f);

    const engine::NavGeometry::Cylinder& sphere = collected.Cylinders()[0];
    EXPECT_EQ(sphere.center, glm::vec3(0, 2, 0));
    EXPECT_FLOAT_EQ(sphere.radius, 1.5f);  // grown by the largest scale, still round
    // The ball becomes an upright cylinder as tall as it is wide: 0.5 x 3 = 1.5 for both radius
    // and half height.
    EXPECT_FLOAT_EQ(sphere.halfHeight, 1.5f);

    const engine::NavGeometry::Cylinder& capsule = collected.Cylinders()[1];
    EXPECT_FLOAT_EQ(capsule.radius, 0.25f);
    // Half of the full height of 2, which includes the round ends, so the cylinder encloses the
    // capsule.
    EXPECT_FLOAT_EQ(capsule.halfHeight, 1.0f);

    const engine::NavGeometry::Box& lyingBox = collected.Boxes()[1];
    // Given in the box's own axes: the radius across, and half the length of 3 along y. The
    // rotation is what lays it down.
    EXPECT_NEAR(glm::distance(lyingBox.halfExtents, glm::vec3(0.3f, 1.5f, 0.3f)), 0.0f, 1e-5f);
}

// The whole way from scene colliders to a path: the wall is in the mesh, the colliders
// that are not static obstacles are not.
TEST_F(StaticColliderGeometryTest, MeshBuiltFromTheSceneBlocksOnlyStaticObstacles) {
    Box("floor", {0, -0.1f, 0}, {20, 0.2f, 20});
    // Covers z from -4 to 4 on a floor that reaches from -10 to 10, so a path can pass at either
    // end.
    Box("wall", {0, 1.25f, 0}, {0.5f, 2.5f, 8});
    // Along z = -7, clear of the wall.
    Box("trigger", {-3, 1, -7}, {1.5f, 2, 1.5f}).isTrigger = true;
    Box("kinematic", {-1, 1, -7}, {1.5f, 2, 1.5f}).kinematic = true;
    Box("person", {1, 1, -7}, {1.5f, 2, 1.5f})
        .GetGameObject()
        .AddComponent<engine::CharacterMover>();
    Box("disabled", {3, 1, -7}, {1.5f, 2, 1.5f}).SetEnabled(false);

    // Without a geometry argument, Build takes its obstacles from the scene's colliders.
    const engine::Status built = world.Build(settings);
    ASSERT_TRUE(built.IsOk()) << built.Error();

    const nav_test::Answer past = Path({-5, 0, -7}, {5, 0, -7});
    ASSERT_FALSE(past.error) << past.message;
    // Two waypoints mean a straight line. The four boxes stand on the floor right across it, so
    // any of them in the mesh would add a bend.
    EXPECT_EQ(past.waypoints.size(), 2u);

    const nav_test::Answer around = Path({-5, 0, 0}, {5, 0, 0});
    ASSERT_FALSE(around.error) << around.message;
    // The counterpart: the straight line at z = 0 runs into the wall, so a bend proves that the
    // static box did reach the mesh.
    EXPECT_GT(around.waypoints.size(), 2u);
}

}  // namespace
