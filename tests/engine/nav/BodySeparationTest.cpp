#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/nav/AvoidanceAgent.h"
#include "engine/object/Cloneable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float kRadius = 0.3f;
// Metres: what the separation leaves of an overlap, and the rounding of the movers' sweeps.
constexpr float kLeft = 2e-3f;

// A person that walks by its avoidance agent through its character mover, as the game's
// walkers do, or stands (plans nothing) when it has no target.
class Person final : public Cloneable<Person> {
public:
    AvoidanceAgent* agent = nullptr;
    CharacterMover* mover = nullptr;
    bool walks = false;
    glm::vec3 target{0.0f};
    float speed = 1.0f;

    void Update() override {
        const float dt = GetScene().GetTime().deltaTime;
        glm::vec3 desired(0.0f);
        if (walks) {
            agent->SetTarget(target, speed, speed);
            desired = agent->CalculateMovementDelta(dt) / dt;
        }
        SimpleMoveParams params;
        params.desiredVelocity = desired;
        params.maxSpeed = 5.0f;
        params.acceleration = 20.0f;
        params.deceleration = 20.0f;
        params.friction = 8.0f;
        params.brakingFriction = 8.0f;
        params.horizontalOnly = true;
        params.stopAtLedges = true;
        mover->SimpleMove(params);
    }
};

class BodySeparationTest : public PhysicsFixture {
protected:
    BoxCollider& floor = Block("floor", {-20, -1, -20}, {20, 0, 20});

    Person& Body(glm::vec3 position, const char* name) {
        GameObject& object = Object(name);
        object.GetTransform().SetPosition(position);
        Person& person = object.AddComponent<Person>();
        person.mover = &object.AddComponent<CharacterMover>();
        person.agent = &object.AddComponent<AvoidanceAgent>();
        person.mover->radius = kRadius;
        person.agent->radius = kRadius;
        return person;
    }
    Person& Walker(glm::vec3 position, glm::vec3 target, const char* name) {
        Person& person = Body(position, name);
        person.walks = true;
        person.target = target;
        return person;
    }
    static glm::vec3 At(const Person& person) { return person.GetTransform().GetPosition(); }
    static float Apart(const Person& a, const Person& b) {
        const glm::vec3 offset = At(a) - At(b);
        return glm::length(glm::vec2(offset.x, offset.z));
    }
};

// Placed inside each other, two walkers side by side are apart after one frame, each
// having given way by half; the avoidance alone would part them at walking pace.
TEST_F(BodySeparationTest, TwoWalkersPlacedOverlappingPartAtOnceEachByHalf) {
    Person& left = Walker({0, 0, -0.15f}, {10, 0, -0.15f}, "left");
    Person& right = Walker({0, 0, 0.15f}, {10, 0, 0.15f}, "right");
    Frames(1);
    EXPECT_GE(Apart(left, right), 2 * kRadius - kLeft);
    EXPECT_NEAR(At(left).z + At(right).z, 0.0f, kLeft);
    // The shove is sideways: neither is held back on its way.
    EXPECT_NEAR(At(left).x, At(right).x, kLeft);
    Frames(30);
    EXPECT_GE(Apart(left, right), 2 * kRadius - kLeft);
}

// One standing holds its place; the walker that came into it takes the whole of it.
TEST_F(BodySeparationTest, AWalkerGivesWayWhollyToOneStanding) {
    Person& standing = Body({0, 0, 0}, "standing");
    Frames(1);
    const glm::vec3 place = At(standing);
    Person& walker = Walker({0.4f, 0, 0}, {0.4f, 0, 10}, "walker");
    Frames(1);
    EXPECT_GE(Apart(standing, walker), 2 * kRadius - kLeft);
    EXPECT_NEAR(glm::distance(At(standing), place), 0.0f, 1e-5f);
}

// Pinned to a wall by a neighbour, a body is not pushed into the wall: the neighbour takes
// the whole of the overlap instead, within the frame.
TEST_F(BodySeparationTest, ABodyPinnedToAWallIsNotPushedIntoItTheOtherGivesWay) {
    BoxCollider& wall = Block("wall", {-5, 0, -1}, {5, 2, -0.32f});
    Person& pinned = Walker({0, 0, 0}, {10, 0, 0}, "pinned");
    Person& other = Walker({0, 0, 0.35f}, {10, 0, 0.35f}, "other");
    Frames(1);
    EXPECT_GE(Apart(pinned, other), 2 * kRadius - kLeft);
    const glm::vec3 middle = At(pinned) + pinned.mover->center;
    const glm::vec3 half(0.0f, 0.5f * pinned.mover->height - kRadius, 0.0f);
    EXPECT_GE(
        wall.ComputeWorldShape().ContactWithCapsule(middle - half, middle + half, kRadius).gap,
        0.0f);
}

}  // namespace
}  // namespace engine::test
