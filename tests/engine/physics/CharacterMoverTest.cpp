#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGravity = 9.81f;
// A grounded mover hovers within its skin (0.01 m) plus the sweep's tolerance.
constexpr float kHover = 0.012f;

struct Sample {
    glm::vec3 position;
    glm::vec3 velocity;
    bool grounded;
};

// Drives a mover once per call of its phase the way the game's joystick module does:
// ground tuning while grounded, air tuning while not.
class Walker : public Cloneable<Walker> {
public:
    explicit Walker(CharacterMover& mover) : _mover(&mover) {
        ground = {.maxSpeed = 5,
                  .acceleration = 20,
                  .deceleration = 20,
                  .friction = 8,
                  .brakingFriction = 8};
        air = {.maxSpeed = 5,
               .acceleration = 0,
               .deceleration = 0,
               .friction = 0.5f,
               .brakingFriction = 0.5f};
    }

    glm::vec3 desired{0.0f};
    SimpleMoveParams ground;
    SimpleMoveParams air;
    float timeStep = 0.0f;
    bool onPhysicsStep = false;
    std::vector<Sample> samples;

    void Update() override {
        if (!onPhysicsStep) {
            Drive();
        }
    }
    void FixedUpdate() override {
        if (onPhysicsStep) {
            Drive();
        }
    }
    CharacterMover& Mover() const { return *_mover; }
    const Sample& Last() const { return samples.back(); }

private:
    void Drive() {
        SimpleMoveParams params = _mover->IsGrounded() ? ground : air;
        params.desiredVelocity = desired;
        params.timeStep = timeStep;
        _mover->SimpleMove(params);
        samples.push_back(
            {GetTransform().GetPosition(), _mover->GetVelocity(), _mover->IsGrounded()});
    }

    CharacterMover* _mover;
};

float PlanarSpeed(glm::vec3 v) {
    return glm::length(glm::vec2(v.x, v.z));
}

class CharacterMoverTest : public PhysicsFixture {
protected:
    // The ground: its top at y = 0.
    BoxCollider& floor = Block("floor", {-50, -1, -50}, {50, 0, 50});

    Walker& Person(glm::vec3 position, const char* name = "person") {
        GameObject& object = Object(name);
        object.GetTransform().SetPosition(position);
        CharacterMover& mover = object.AddComponent<CharacterMover>();
        return object.AddComponent<Walker>(mover);
    }
    // A person standing on the floor, after its first call found the ground.
    Walker& StandingPerson(glm::vec3 position = glm::vec3(0.0f)) {
        Walker& walker = Person(position);
        Frames(1);
        EXPECT_TRUE(walker.Last().grounded);
        walker.samples.clear();
        return walker;
    }
    // The gap between a person's capsule and the collider; negative means inside.
    static float Gap(const Walker& walker, const Collider& collider) {
        const CharacterMover& mover = walker.Mover();
        const glm::vec3 middle = walker.GetTransform().GetPosition() + mover.center;
        const glm::vec3 half(0.0f, 0.5f * mover.height - mover.radius, 0.0f);
        return collider.ComputeWorldShape()
            .ContactWithCapsule(middle - half, middle + half, mover.radius)
            .gap;
    }
};

struct TopSpeedCase {
    float desired;   // m/s
    float topSpeed;  // m/s: the desired speed, but never above the max speed of 5
};

class MoverTopSpeedTest : public CharacterMoverTest,
                          public ::testing::WithParamInterface<TopSpeedCase> {};

TEST_P(MoverTopSpeedTest, ReachesTheSpeedInSpeedOverAccelerationSecondsAndNeverPassesIt) {
    const TopSpeedCase& c = GetParam();
    Walker& walker = StandingPerson();
    walker.desired = {0, 0, c.desired};
    Frames(60);
    for (std::size_t k = 0; k < walker.samples.size(); ++k) {
        const float t = static_cast<float>(k + 1) * kFrame;
        const Sample& s = walker.samples[k];
        EXPECT_NEAR(s.velocity.z, std::min(20.0f * t, c.topSpeed), 1e-4f) << "frame " << k + 1;
        EXPECT_LE(glm::length(s.velocity), c.topSpeed + 1e-5f);
        EXPECT_TRUE(s.grounded);
        EXPECT_NEAR(s.position.y, 0.0f, kHover);
    }
    // Top speed after topSpeed / acceleration seconds, to the frame.
    const int frames = static_cast<int>(std::ceil(c.topSpeed / 20.0f / kFrame - 1e-3f));
    EXPECT_LT(walker.samples[static_cast<std::size_t>(frames - 2)].velocity.z, c.topSpeed);
    EXPECT_NEAR(walker.samples[static_cast<std::size_t>(frames - 1)].velocity.z, c.topSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, MoverTopSpeedTest,
                         ::testing::Values(TopSpeedCase{5.0f, 5.0f}, TopSpeedCase{12.0f, 5.0f},
                                           TopSpeedCase{2.0f, 2.0f}));

struct BrakeCase {
    float desiredAfter;  // m/s, the same way as before
    int settleFrames;    // frames until the speed is the new desired speed
};

class MoverBrakeTest : public CharacterMoverTest,
                       public ::testing::WithParamInterface<BrakeCase> {};

// Slowing obeys dv/dt = -(20 + 8 v): from 5 m/s, v(t) = 7.5 e^(-8 t) - 2.5, which reaches 0
// after ln(3) / 8 = 0.137 s (9 frames) and 2 m/s after ln(7.5 / 4.5) / 8 = 0.064 s (4).
TEST_P(MoverBrakeTest, BrakesWithDecelerationAndBrakingFriction) {
    const BrakeCase& c = GetParam();
    Walker& walker = StandingPerson();
    walker.desired = {5, 0, 0};
    Frames(20);
    ASSERT_NEAR(walker.Last().velocity.x, 5.0f, 1e-5f);
    walker.samples.clear();

    walker.desired = {c.desiredAfter, 0, 0};
    Frames(40);
    for (std::size_t k = 0; k < walker.samples.size(); ++k) {
        const float t = static_cast<float>(k + 1) * kFrame;
        const float expected = std::max(7.5f * std::exp(-8.0f * t) - 2.5f, c.desiredAfter);
        EXPECT_NEAR(walker.samples[k].velocity.x, expected, 1e-4f) << "frame " << k + 1;
    }
    const auto settle = static_cast<std::size_t>(c.settleFrames);
    EXPECT_GT(walker.samples[settle - 2].velocity.x, c.desiredAfter + 1e-3f);
    EXPECT_FLOAT_EQ(walker.samples[settle - 1].velocity.x, c.desiredAfter);
    if (c.desiredAfter == 0.0f) {
        EXPECT_EQ(walker.Last().position, walker.samples[settle - 1].position) << "stays put";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, MoverBrakeTest,
                         ::testing::Values(BrakeCase{0.0f, 9}, BrakeCase{2.0f, 4}));

TEST_F(CharacterMoverTest, TurnsQuicklyButNotInstantly) {
    Walker& walker = StandingPerson();
    walker.desired = {5, 0, 0};
    Frames(20);
    walker.samples.clear();

    walker.desired = {0, 0, 5};
    Frames(1);
    // The old heading fades with the friction, the new one grows with the acceleration.
    EXPECT_NEAR(walker.Last().velocity.x, 5.0f * std::exp(-8.0f * kFrame), 1e-4f);
    EXPECT_NEAR(walker.Last().velocity.z, 20.0f * kFrame, 1e-4f);
    Frames(29);
    EXPECT_LT(walker.Last().velocity.x, 0.1f);
    EXPECT_GT(walker.Last().velocity.z, 4.99f);
    for (const Sample& s : walker.samples) {
        EXPECT_LE(glm::length(s.velocity), 5.0f + 1e-5f);
    }
}

struct WallCase {
    const char* name;
    std::vector<glm::vec3> lower;  // one box per wall, axis-aligned before turning
    std::vector<glm::vec3> upper;
    float yawDegrees;  // every wall turned about its centre
    glm::vec3 desired;
    float maxSpeed;
    glm::vec2 finalX;  // the range the person ends up in
    glm::vec2 finalZ;
};

class MoverWallTest : public CharacterMoverTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(MoverWallTest, SlidesAlongWallsWithoutEnteringThem) {
    const WallCase& c = GetParam();
    std::vector<BoxCollider*> walls;
    for (std::size_t i = 0; i < c.lower.size(); ++i) {
        BoxCollider& wall = Block("wall", c.lower[i], c.upper[i]);
        wall.GetTransform().SetRotation(
            glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)));
        walls.push_back(&wall);
    }
    Walker& walker = StandingPerson();
    walker.desired = c.desired;
    walker.ground.maxSpeed = c.maxSpeed;
    walker.ground.acceleration = 20.0f * c.maxSpeed;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        for (const BoxCollider* wall : walls) {
            ASSERT_GE(Gap(walker, *wall), -1e-4f) << "frame " << frame;
        }
        ASSERT_TRUE(walker.Last().grounded) << "frame " << frame;
    }
    const glm::vec3 end = walker.Last().position;
    EXPECT_GE(end.x, c.finalX[0]);
    EXPECT_LE(end.x, c.finalX[1]);
    EXPECT_GE(end.z, c.finalZ[0]);
    EXPECT_LE(end.z, c.finalZ[1]);
    EXPECT_NEAR(end.y, 0.0f, kHover);
}

// The person (radius 0.3, skin 0.01) starts at the origin and walks for 1.5 s; against a
// wall at x = 1 it stops at x = 0.69.
INSTANTIATE_TEST_SUITE_P(
    Walls, MoverWallTest,
    ::testing::Values(
        // Heading diagonally into a wall along z, it slides on along the wall.
        WallCase{"along_a_wall",
                 {{1, 0, -30}},
                 {{1.5f, 2, 30}},
                 0.0f,
                 {5, 0, 5},
                 5.0f,
                 {0.68f, 0.70f},
                 {4.0f, 7.5f}},
        // A wall turned 45 degrees across the way deflects a straight walk to the side.
        WallCase{"deflected_by_a_turned_wall",
                 {{1.5f, 0, -30}},
                 {{2, 2, 30}},
                 45.0f,
                 {5, 0, 0},
                 5.0f,
                 {1.5f, 8.0f},
                 {1.5f, 8.0f}},
        WallCase{"into_a_corner",
                 {{1, 0, -30}, {-30, 0, 1}},
                 {{1.5f, 2, 30}, {30, 2, 1.5f}},
                 0.0f,
                 {5, 0, 5},
                 5.0f,
                 {0.68f, 0.70f},
                 {0.68f, 0.70f}},
        // 200 m/s crosses 3 m a frame, yet does not tunnel through 5 cm.
        WallCase{"thin_wall_at_speed",
                 {{1, 0, -30}},
                 {{1.05f, 2, 30}},
                 0.0f,
                 {200, 0, 0},
                 200.0f,
                 {0.68f, 0.70f},
                 {-0.01f, 0.01f}}),
    CaseName());

struct StartCase {
    const char* name;
    float startHeight;  // metres of the feet above the floor's top
};

class MoverFloorTest : public CharacterMoverTest,
                       public ::testing::WithParamInterface<StartCase> {};

TEST_P(MoverFloorTest, StandsOnTheFloorAndStaysThere) {
    Walker& walker = Person({0, GetParam().startHeight, 0});
    Frames(1);
    EXPECT_GE(Gap(walker, floor), -1e-4f) << "never ends a call inside the floor";
    Frames(59);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_TRUE(walker.Last().grounded);
        EXPECT_NEAR(walker.Last().position.y, 0.0f, kHover);
        EXPECT_GE(walker.Last().position.y, 0.0f);
        EXPECT_EQ(walker.Last().velocity, glm::vec3(0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, MoverFloorTest,
                         ::testing::Values(StartCase{"on_it", 0.0f}, StartCase{"above_it", 0.5f},
                                           StartCase{"sunk_into_it", -0.05f}),
                         CaseName());

TEST_F(CharacterMoverTest, FallsOffALedgeUnderGravityWithAirTuningUntilItLands) {
    Block("ledge", {-10, 0, -5}, {0, 1, 5});  // a platform 1 m high ending at x = 0
    Walker& walker = Person({-2, 1, 0});
    walker.desired = {5, 0, 0};
    Frames(1);
    ASSERT_TRUE(walker.Last().grounded);
    int frames = 0;
    while (walker.Last().grounded && ++frames < 120) {
        Frames(1);
    }
    ASSERT_FALSE(walker.Last().grounded) << "never walked off";
    const std::size_t leave = walker.samples.size() - 1;
    for (std::size_t k = 0; k < leave; ++k) {
        if (walker.samples[k].position.x < -0.3f) {  // the ledge still under its middle
            EXPECT_NEAR(walker.samples[k].position.y, 1.0f, kHover);
        }
    }

    walker.desired = glm::vec3(0.0f);  // let go of the stick in mid-air
    frames = 0;
    while (!walker.Last().grounded && ++frames < 120) {
        Frames(1);
    }
    ASSERT_TRUE(walker.Last().grounded) << "never landed";
    const std::size_t land = walker.samples.size() - 1;
    for (std::size_t k = leave + 1; k < land; ++k) {
        const Sample& before = walker.samples[k - 1];
        const Sample& now = walker.samples[k];
        EXPECT_NEAR(now.velocity.y - before.velocity.y, -kGravity * kFrame, 1e-4f);
        EXPECT_NEAR(now.position.y - before.position.y, now.velocity.y * kFrame, 1e-4f);
        // No acceleration or deceleration in the air: only the braking friction of 0.5/s.
        EXPECT_NEAR(PlanarSpeed(now.velocity) / PlanarSpeed(before.velocity),
                    std::exp(-0.5f * kFrame), 1e-4f);
    }
    // Free fall from where it left the ground, to within a couple of frames.
    const float height = walker.samples[leave].position.y;
    const float fallFrames = std::sqrt(2.0f * height / kGravity) / kFrame;
    EXPECT_NEAR(static_cast<float>(land - leave), fallFrames, 2.0f);
    EXPECT_NEAR(walker.Last().position.y, 0.0f, kHover);
    EXPECT_EQ(walker.Last().velocity.y, 0.0f);

    Frames(30);  // back on the ground tuning, it brakes to a stop
    EXPECT_TRUE(walker.Last().grounded);
    EXPECT_EQ(walker.Last().velocity, glm::vec3(0.0f));
}

struct LedgeCase {
    const char* name;
    float height;  // metres: the platform's top above the floor
    bool walksDown;
};

class MoverLedgeTest : public CharacterMoverTest,
                       public ::testing::WithParamInterface<LedgeCase> {};

// Asked to stop at ledges, a person pushed towards an edge it would fall from stays up
// there with its middle over the platform (never rolling off the rim on its round bottom)
// and can walk away again; a step down no higher than the step offset is walked down.
TEST_P(MoverLedgeTest, StopsAtAnEdgeItWouldFallFromAndWalksDownSteps) {
    const LedgeCase& c = GetParam();
    Block("platform", {-10, 0, -5}, {0, c.height, 5});  // its edge at x = 0
    Walker& walker = Person({-2, c.height, 0});
    walker.ground.stopAtLedges = true;
    walker.air.stopAtLedges = true;
    walker.desired = {5, 0, 0};
    Frames(90);
    if (c.walksDown) {
        EXPECT_GT(walker.Last().position.x, 2.0f);
        EXPECT_NEAR(walker.Last().position.y, 0.0f, kHover);
        EXPECT_TRUE(walker.Last().grounded);
        return;
    }
    for (const Sample& sample : walker.samples) {
        ASSERT_TRUE(sample.grounded);
        ASSERT_LE(sample.position.x, 0.02f) << "its middle went past the edge";
        ASSERT_NEAR(sample.position.y, c.height, kHover);
    }
    EXPECT_GT(walker.Last().position.x, -0.2f) << "stopped short of the edge";

    walker.desired = {-5, 0, 0};
    Frames(30);
    EXPECT_LT(walker.Last().position.x, -1.0f);
    EXPECT_TRUE(walker.Last().grounded);
}

INSTANTIATE_TEST_SUITE_P(Edges, MoverLedgeTest,
                         ::testing::Values(LedgeCase{"drop_of_a_metre", 1.0f, false},
                                           LedgeCase{"drop_past_the_step_offset", 0.5f, false},
                                           LedgeCase{"step_down", 0.2f, true}),
                         CaseName());

TEST_F(CharacterMoverTest, ADisabledMoverIgnoresSimpleMove) {
    Walker& walker = StandingPerson({1, 0, 2});
    const glm::vec3 before = walker.GetTransform().GetPosition();
    walker.Mover().SetEnabled(false);
    walker.desired = {5, 0, 0};
    Frames(30);
    EXPECT_EQ(walker.GetTransform().GetPosition(), before);
    EXPECT_EQ(walker.Last().velocity, glm::vec3(0.0f));

    walker.Mover().SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(walker.Last().velocity.x, 20.0f * kFrame, 1e-5f);
}

struct TimeStepCase {
    const char* name;
    bool onPhysicsStep;
    float timeStep;  // seconds passed to SimpleMove
    float expected;  // seconds the call integrates over
};

class MoverTimeStepTest : public CharacterMoverTest,
                          public ::testing::WithParamInterface<TimeStepCase> {};

TEST_P(MoverTimeStepTest, ZeroTakesTheDeltaTimeOfThePhaseItRunsIn) {
    const TimeStepCase& c = GetParam();
    Walker& walker = Person({0, 0, 0});
    walker.onPhysicsStep = c.onPhysicsStep;
    walker.timeStep = c.timeStep;
    walker.desired = {5, 0, 0};
    Frames(10);
    // The first call finds the ground (with air tuning, so no speed); the second speeds up.
    ASSERT_GE(walker.samples.size(), 2u);
    EXPECT_NEAR(walker.samples[1].velocity.x, 20.0f * c.expected, 1e-5f);
    EXPECT_NEAR(walker.samples[1].position.x - walker.samples[0].position.x,
                20.0f * c.expected * c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Phases, MoverTimeStepTest,
                         ::testing::Values(TimeStepCase{"frame", false, 0.0f, kFrame},
                                           TimeStepCase{"physics_step", true, 0.0f, 0.02f},
                                           TimeStepCase{"given", false, 0.05f, 0.05f}),
                         CaseName());

struct StepCase {
    const char* name;
    float stepHeight;  // metres
    float stepOffset;  // metres
    bool climbs;
};

class MoverStepTest : public CharacterMoverTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoverStepTest, WalksUpLedgesNoHigherThanTheStepOffset) {
    const StepCase& c = GetParam();
    Block("step", {1, 0, -5}, {6, c.stepHeight, 5});
    Walker& walker = StandingPerson();
    walker.Mover().stepOffset = c.stepOffset;
    walker.desired = {5, 0, 0};
    Frames(60);
    const Sample& end = walker.Last();
    EXPECT_TRUE(end.grounded);
    if (c.climbs) {
        EXPECT_GT(end.position.x, 3.0f);
        EXPECT_NEAR(end.position.y, c.stepHeight, kHover);
    } else {
        // Held at the step's side or rim (x = 1 less the radius and skin, or a little more
        // against a rim lower than the capsule's round bottom).
        EXPECT_GT(end.position.x, 0.68f);
        EXPECT_LT(end.position.x, 0.75f);
        EXPECT_NEAR(end.position.y, 0.0f, kHover);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, MoverStepTest,
                         ::testing::Values(StepCase{"low_step", 0.2f, 0.3f, true},
                                           StepCase{"step_at_the_offset", 0.29f, 0.3f, true},
                                           StepCase{"high_step", 0.5f, 0.3f, false},
                                           StepCase{"no_stepping", 0.2f, 0.0f, false}),
                         CaseName());

TEST_F(CharacterMoverTest, WalksThroughTriggersKinematicCollidersAndOtherPeople) {
    Block("zone", {1, 0, -2}, {1.5f, 2, 2}).isTrigger = true;
    Block("door", {5, 0, -2}, {5.5f, 2, 2}).kinematic = true;
    Walker& other = Person({3, 0, 0}, "other");
    other.GetGameObject().AddComponent<CapsuleCollider>().center = {0, 0.9f, 0};
    Walker& walker = StandingPerson();
    walker.desired = {5, 0, 0};
    Seconds(2.0);
    EXPECT_GT(walker.Last().position.x, 7.0f);
    EXPECT_NEAR(other.Last().position.x, 3.0f, 1e-6f);
}

TEST_F(CharacterMoverTest, IsNotHeldUpByWhatItCarries) {
    Walker& walker = StandingPerson();
    // A crate in its arms, overlapping its own capsule, with a plain (static) collider.
    GameObject& load = scene.CreateObject("load", &walker.GetTransform());
    load.GetTransform().SetLocalPosition({0, 1, 0.2f});
    load.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
    walker.desired = {0, 0, 5};
    Seconds(1.0);
    EXPECT_GT(walker.Last().position.z, 4.0f);
    EXPECT_NEAR(walker.Last().position.x, 0.0f, 1e-6f);
    EXPECT_TRUE(walker.Last().grounded);
}

TEST_F(CharacterMoverTest, IsPushedOutOfAStaticColliderThatAppearsAroundIt) {
    Walker& walker = StandingPerson();
    BoxCollider& crate = Block("crate", {0.1f, 0, -1}, {2, 1, 1});
    Frames(1);
    EXPECT_GE(Gap(walker, crate), -1e-4f);
    EXPECT_GE(Gap(walker, floor), -1e-4f);
    EXPECT_LT(walker.Last().position.x, -0.19f);
}

// A person standing still on the floor asked for no velocity is at rest: its calls change
// nothing, so they neither move it nor ask the world for obstacles again.
TEST_F(CharacterMoverTest, ARestingMoverAsksTheWorldNothing) {
    Walker& walker = StandingPerson({1, 0, 2});
    Frames(10);
    const glm::vec3 rested = walker.GetTransform().GetPosition();
    const std::uint64_t queries = world.StaticQueryCount();
    Frames(120);
    EXPECT_EQ(world.StaticQueryCount(), queries);
    EXPECT_EQ(walker.GetTransform().GetPosition(), rested);
    EXPECT_TRUE(walker.Last().grounded);

    // A collider joining far away changes the world but not its surroundings: one look
    // around, and it rests again.
    Block("far crate", {30, 0, 30}, {31, 1, 31});
    Frames(1);
    EXPECT_EQ(world.StaticQueryCount(), queries + 1);
    Frames(60);
    EXPECT_EQ(world.StaticQueryCount(), queries + 1);
    EXPECT_EQ(walker.GetTransform().GetPosition(), rested);
}

struct WakeCase {
    const char* name;
    // What changes around a person resting at the origin, and whether it then did what
    // that change asks of it.
    void (*change)(BoxCollider& floor, GameObject& side, GameObject& person, glm::vec3& desired);
    bool (*reacted)(const Sample& last);
};

class MoverWakeTest : public CharacterMoverTest, public ::testing::WithParamInterface<WakeCase> {};

// Whatever would change its next move wakes a resting person at once: a collider appearing
// around it or moved into it, the floor taken away, a velocity asked for, a teleport.
TEST_P(MoverWakeTest, ARestingMoverWakesWhenSomethingChanges) {
    Walker& walker = StandingPerson();
    BoxCollider& side = Block("side", {3, 0, -1}, {4, 1, 1});
    Frames(30);
    ASSERT_EQ(walker.Last().position.x, 0.0f);
    const std::uint64_t queries = world.StaticQueryCount();
    Frames(30);
    ASSERT_EQ(world.StaticQueryCount(), queries) << "not at rest to begin with";

    GetParam().change(floor, side.GetGameObject(), walker.GetGameObject(), walker.desired);
    Frames(30);
    EXPECT_GT(world.StaticQueryCount(), queries);
    EXPECT_TRUE(GetParam().reacted(walker.Last()))
        << "at " << walker.Last().position.x << ", " << walker.Last().position.y << ", "
        << walker.Last().position.z;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MoverWakeTest,
    ::testing::Values(
        WakeCase{"a_crate_appears_around_it",
                 [](BoxCollider&, GameObject&, GameObject& person, glm::vec3&) {
                     BoxCollider& crate =
                         person.GetScene().CreateObject("crate").AddComponent<BoxCollider>();
                     crate.GetTransform().SetPosition({1.05f, 0.5f, 0});
                     crate.size = {2, 1, 2};
                 },
                 [](const Sample& last) { return last.position.x < -0.19f; }},
        WakeCase{"a_box_is_moved_into_it",
                 [](BoxCollider&, GameObject& side, GameObject&, glm::vec3&) {
                     side.GetTransform().SetPosition({0.7f, 0.5f, 0});
                 },
                 [](const Sample& last) { return last.position.x < -0.09f; }},
        WakeCase{"the_floor_is_taken_away",
                 [](BoxCollider& floor, GameObject&, GameObject&, glm::vec3&) {
                     floor.SetEnabled(false);
                 },
                 [](const Sample& last) { return !last.grounded && last.position.y < -0.5f; }},
        WakeCase{"a_velocity_is_asked_for",
                 [](BoxCollider&, GameObject&, GameObject&, glm::vec3& desired) {
                     desired = {0, 0, 5};
                 },
                 [](const Sample& last) { return last.position.z > 1.0f; }},
        WakeCase{"it_is_put_elsewhere",
                 [](BoxCollider&, GameObject&, GameObject& person, glm::vec3&) {
                     person.GetTransform().SetPosition({-3, 0.5f, 0});
                 },
                 [](const Sample& last) {
                     return last.grounded && last.position.x == -3.0f &&
                            std::abs(last.position.y) < kHover;
                 }}),
    CaseName());

}  // namespace
}  // namespace engine::test
