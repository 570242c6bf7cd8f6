#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "game/actors/movement/PathSteering.h"
#include "tests/game/actors/movement/VecPrinter.h"

namespace {

using engine::MovementPlane;
using Game::People::Module::PathSteering;

constexpr float kEps = 1e-5f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps) << testing::PrintToString(actual);
    EXPECT_NEAR(actual.y, expected.y, eps) << testing::PrintToString(actual);
    EXPECT_NEAR(actual.z, expected.z, eps) << testing::PrintToString(actual);
}

TEST(PathSteeringTest, RemainingDistanceAndSteeringPoint) {
    const struct {
        const char* name;
        std::vector<glm::vec3> path;
        int wp;
        glm::vec3 position;
        MovementPlane plane;
        int wantWp;
        glm::vec3 wantWaypoint;
        float wantRemaining;
    } cases[] = {
        // The start point is never the current waypoint.
        {"on the first waypoint of two",
         {{0, 0, 0}, {4, 0, 0}},
         0,
         {0, 0, 0},
         MovementPlane::XZ,
         1,
         {1, 0, 0},
         4.0f},
        {"on the first waypoint of three, the second far",
         {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}},
         0,
         {0, 0, 0},
         MovementPlane::XZ,
         1,
         {1, 0, 0},
         7.0f},
        // Within the look-ahead of the end: steer at the end itself, t clamped to 1.
        {"near the end",
         {{0, 0, 0}, {4, 0, 0}},
         1,
         {3.5f, 0, 0.3f},
         MovementPlane::XZ,
         1,
         {4, 0, 0},
         glm::length(glm::vec2(0.5f, 0.3f))},
        // Already past the end: still the end, and the index stays on the last waypoint.
        {"past the end",
         {{0, 0, 0}, {4, 0, 0}},
         1,
         {6, 0, 0},
         MovementPlane::XZ,
         1,
         {4, 0, 0},
         2.0f},
        // A waypoint within the look-ahead is passed; the next segment is steered along.
        {"passes a waypoint within the radius",
         {{0, 0, 0}, {2, 0, 0}, {2, 0, 5}},
         1,
         {1.5f, 0, 0},
         MovementPlane::XZ,
         2,
         {2, 0, std::sqrt(0.75f)},
         1.0f + (5.0f - std::sqrt(0.75f))},
        // Off to the side of the segment by more than the radius: the nearest point of the
        // line, which stays on the segment.
        {"line misses the circle",
         {{0, 0, 0}, {4, 0, 0}},
         1,
         {2, 0, 3},
         MovementPlane::XZ,
         1,
         {2, 0, 0},
         3.0f + 2.0f},
        // Heights do not count: the path over a step is as long as on the map.
        {"heights ignored",
         {{0, 0, 0}, {0, 2, 3}, {0, 5, 7}},
         0,
         {0, 1, 0},
         MovementPlane::XZ,
         1,
         {0, 2.0f / 3.0f, 1},
         7.0f},
        {"side-on plane ignores z",
         {{0, 0, 0}, {0, 3, 9}},
         0,
         {0, 0, 4},
         MovementPlane::XY,
         1,
         {0, 1, 3},
         3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int wp = c.wp;
        const PathSteering::SteeringPoint point =
            PathSteering::CalculateRemainingDistance(c.path, wp, c.position, 1.0f, c.plane);
        EXPECT_EQ(wp, c.wantWp);
        ExpectNear(point.waypoint, c.wantWaypoint);
        EXPECT_NEAR(point.remainingDistance, c.wantRemaining, kEps);
    }
}

TEST(PathSteeringTest, CatchUpSamplesEveryPointSixRadiiAlongTheWalk) {
    // 2.5 units walked with a radius of 1: samples at 0, 0.6, 1.2, 1.8 and 2.4, not at 2.5.
    const std::vector<glm::vec3> samples =
        PathSteering::CatchUpSamples({0, 0, 0}, {2.5f, 0, 0}, 1.0f, MovementPlane::XZ);
    const float expected[] = {0.0f, 0.6f, 1.2f, 1.8f, 2.4f};
    ASSERT_EQ(samples.size(), std::size(expected));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ExpectNear(samples[i], {expected[i], 0, 0});
    }

    // The requested start is taken at the person's height, so climbing is not walking:
    // 2.5 units on the map from a start 3 units higher still gives five samples.
    const std::vector<glm::vec3> fromAbove =
        PathSteering::CatchUpSamples({0, 3, 0}, {0, 0, 2.5f}, 1.0f, MovementPlane::XZ);
    ASSERT_EQ(fromAbove.size(), 5u);
    ExpectNear(fromAbove.front(), {0, 0, 0});
    ExpectNear(fromAbove.back(), {0, 0, 2.4f});

    // Standing where the path was asked from: the one sample is that point.
    const std::vector<glm::vec3> still =
        PathSteering::CatchUpSamples({1, 0, 1}, {1, 0, 1}, 1.0f, MovementPlane::XZ);
    ASSERT_EQ(still.size(), 1u);
    ExpectNear(still.front(), {1, 0, 1});

    EXPECT_TRUE(
        PathSteering::CatchUpSamples({0, 0, 0}, {5, 0, 0}, 0.0f, MovementPlane::XZ).empty());
}

TEST(PathSteeringTest, CatchUpAdvancesInOrderPastWaypointsNearTheSamples) {
    const glm::vec3 start(0, 0, 0);
    const glm::vec3 walkedTo(2.5f, 0, 0);
    const struct {
        const char* name;
        std::vector<glm::vec3> path;
        int want;
    } cases[] = {
        // 1 is 1.0 from the first sample (not within), 0.4 from the second; 3.39 is 0.99
        // from the last sample.
        {"passes what the samples came near", {{0, 0, 0}, {1, 0, 0}, {3.39f, 0, 0}, {10, 0, 0}}, 3},
        // 3.41 is within 1 of where the person stands (2.5) but 1.01 from the last sample.
        {"the walked end is not a sample", {{0, 0, 0}, {1, 0, 0}, {3.41f, 0, 0}, {10, 0, 0}}, 2},
        // A far waypoint holds back the near ones after it.
        {"in order", {{0, 0, 0}, {0, 0, 6}, {0.5f, 0, 0}, {1.5f, 0, 0}}, 1},
        {"never past the last", {{0, 0, 0}, {0.5f, 0, 0}}, 1},
        {"one waypoint", {{0, 0, 0}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathSteering::CatchUp(c.path, 0, start, walkedTo, 1.0f, MovementPlane::XZ),
                  c.want);
    }
}

TEST(PathSteeringTest, SpeedFactorSlowsDownOverTheLastStretch) {
    const struct {
        float remaining;
        float slowdownDistance;
        float maxSpeed;
        float wantSpeed;
    } cases[] = {
        {0.5f, 1.0f, 4.0f, 2.0f},   // half the slowdown distance left: half speed
        {0.5f, 0.0f, 4.0f, 4.0f},   // no slowdown distance: always full speed
        {0.5f, 1e-7f, 4.0f, 4.0f},  // (almost) zero counts as none
        {3.0f, 1.0f, 4.0f, 4.0f},   // farther than the slowdown distance
        {0.0f, 1.0f, 4.0f, 0.0f},   // arrived
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(PathSteering::SpeedFactor(c.remaining, c.slowdownDistance) * c.maxSpeed,
                        c.wantSpeed)
            << c.remaining << " left over " << c.slowdownDistance;
    }
}

TEST(PathSteeringTest, TurnsTowardsTheDeltaOnlyWhenItIsFastEnough) {
    const glm::quat facingZ(1, 0, 0, 0);
    const float dt = 1.0f / 60.0f;
    // Slower than 0.01 units per second, or no time: no turn at all.
    EXPECT_FALSE(
        PathSteering::TurnTowards(facingZ, {0.009f * dt, 0, 0}, dt, 5.0f, MovementPlane::XZ));
    EXPECT_FALSE(PathSteering::TurnTowards(facingZ, {0, 0, 0}, dt, 5.0f, MovementPlane::XZ));
    EXPECT_FALSE(PathSteering::TurnTowards(facingZ, {1, 0, 0}, 0.0f, 5.0f, MovementPlane::XZ));

    // A frame's turn covers deltaTime * rotationSpeed of the angle to the heading.
    const std::optional<glm::quat> step =
        PathSteering::TurnTowards(facingZ, {0.02f * dt, 0, 0}, dt, 6.0f, MovementPlane::XZ);
    ASSERT_TRUE(step);
    const glm::vec3 forward = *step * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 90.0f * dt * 6.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, kEps);

    // A long frame turns all the way and no farther.
    const std::optional<glm::quat> whole =
        PathSteering::TurnTowards(facingZ, {-3, 0, 0}, 1.0f, 5.0f, MovementPlane::XZ);
    ASSERT_TRUE(whole);
    ExpectNear(*whole * glm::vec3(0, 0, 1), {-1, 0, 0});
    ExpectNear(*whole * glm::vec3(0, 1, 0), {0, 1, 0});

    // Side-on, the model stands in the screen plane: its head towards the walking
    // direction, its front towards +z.
    const std::optional<glm::quat> sideOn =
        PathSteering::TurnTowards(facingZ, {1, 0, 0}, 1.0f, 5.0f, MovementPlane::XY);
    ASSERT_TRUE(sideOn);
    ExpectNear(*sideOn * glm::vec3(0, 1, 0), {1, 0, 0});
    ExpectNear(*sideOn * glm::vec3(0, 0, 1), {0, 0, 1});
}

}  // namespace
