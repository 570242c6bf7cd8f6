#include <gtest/gtest.h>

#include <array>
#include <glm/geometric.hpp>

#include "engine/nav/VelocityPlanner.h"

namespace {

using engine::VelocityPlanner;
using Body = VelocityPlanner::Body;
using HalfPlane = VelocityPlanner::HalfPlane;

constexpr float kHorizon = 2.0f;  // seconds
constexpr float kParting = 0.5f;  // metres per second

bool Allows(const HalfPlane& plane, glm::vec2 v) {
    return glm::dot(v - plane.point, plane.normal) >= -1e-4f;
}

// Whether two bodies moving at constant velocities touch within the time (seconds).
bool TouchWithin(const Body& a, glm::vec2 va, const Body& b, glm::vec2 vb, float seconds) {
    for (int i = 0; i <= 200; ++i) {
        const float t = seconds * static_cast<float>(i) / 200.0f;
        if (glm::distance(a.position + va * t, b.position + vb * t) < a.radius + b.radius) {
            return true;
        }
    }
    return false;
}

// The half-plane each meeting leaves: what it rules out would touch within the horizon,
// what it allows does not (with the whole dodge taken, the other holding its course). The
// side kept is the one the relative velocity leans to, the right when it leans to neither.
TEST(VelocityPlannerTest, HalfPlaneRulesOutExactlyTheVelocitiesThatTouchInTime) {
    const struct {
        const char* name;
        Body self, other;
        glm::vec2 ruledOut, allowed;
    } cases[] = {
        {"head on", {{0, 0}, {1, 0}, 0.3f}, {{4, 0}, {-1, 0}, 0.3f}, {1, 0}, {0.6f, -0.8f}},
        {"crossing", {{-2, 0}, {1, 0}, 0.3f}, {{0, -2}, {0, 1}, 0.3f}, {1, 0}, {0, -1}},
        {"standing in the way", {{0, 0}, {1, 0}, 0.3f}, {{1.5f, 0}, {0, 0}, 0.3f}, {1, 0}, {0, -1}},
        {"beyond the horizon", {{0, 0}, {1, 0}, 0.3f}, {{20, 0}, {0, 0}, 0.3f}, {10, 0}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HalfPlane plane =
            VelocityPlanner::Constraint(c.self, c.other, kHorizon, 1.0f, kParting);
        EXPECT_NEAR(glm::length(plane.normal), 1.0f, 1e-5f);
        EXPECT_FALSE(Allows(plane, c.ruledOut));
        EXPECT_TRUE(TouchWithin(c.self, c.ruledOut, c.other, c.other.velocity, kHorizon));
        EXPECT_TRUE(Allows(plane, c.allowed));
        EXPECT_FALSE(TouchWithin(c.self, c.allowed, c.other, c.other.velocity, kHorizon));
    }
}

// Shared, each of a pair gives way by half: the two half-planes allow a pair of velocities
// that pass, and each agent's own change is half of what one alone would make.
TEST(VelocityPlannerTest, APairSharesTheDodge) {
    const Body a{{0, 0}, {1, 0}, 0.3f};
    const Body b{{3, 0.1f}, {-1, 0}, 0.3f};
    const HalfPlane alone = VelocityPlanner::Constraint(a, b, kHorizon, 1.0f, kParting);
    const HalfPlane half = VelocityPlanner::Constraint(a, b, kHorizon, 0.5f, kParting);
    EXPECT_EQ(alone.normal, half.normal);
    EXPECT_NEAR(glm::distance(half.point, a.velocity),
                0.5f * glm::distance(alone.point, a.velocity), 1e-5f);
}

// Bodies that already overlap must draw apart at the parting speed, not flee at once.
TEST(VelocityPlannerTest, OverlappingBodiesPartAtAWalk) {
    const Body a{{0, 0}, {0, 0}, 0.3f};
    const Body b{{0.4f, 0}, {0, 0}, 0.3f};
    const HalfPlane plane = VelocityPlanner::Constraint(a, b, kHorizon, 1.0f, kParting);
    EXPECT_NEAR(plane.normal.x, -1.0f, 1e-5f);
    EXPECT_TRUE(Allows(plane, {-kParting, 3.0f})) << "sideways while parting is fine";
    EXPECT_FALSE(Allows(plane, {-0.9f * kParting, 0.0f}));
}

TEST(VelocityPlannerTest, DirectionOnTheSpeedCircle) {
    const glm::vec2 east{1, 0};
    const HalfPlane noNorth{{0, 0}, {0, -1}};      // allows v.y <= 0
    const HalfPlane slowEast{{0.5f, 0}, {-1, 0}};  // allows v.x <= 0.5
    const HalfPlane fastEast{{1.5f, 0}, {1, 0}};   // allows v.x >= 1.5 (none at speed 1)
    const struct {
        const char* name;
        std::vector<HalfPlane> planes;
        glm::vec2 expected;
    } cases[] = {
        {"nothing in the way keeps the preferred direction", {}, east},
        {"an allowed preferred direction is kept", {noNorth}, east},
        // v.x <= 0.5 at speed 1: 60 degrees off, to the right (south) before the left.
        {"the nearest allowed edge, on the right", {slowEast}, {0.5f, -0.8660254f}},
        {"a second plane leaves only the right edge", {slowEast, noNorth}, {0.5f, -0.8660254f}},
        {"nothing allowed: the least breach", {fastEast}, east},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 got = VelocityPlanner::SolveDirection(c.planes, 1.0f, east, {0, 0});
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    }
}

TEST(VelocityPlannerTest, KeepsToTheCurrentHeadingAmongNearEqualDodges) {
    // Ruled out: heading east at speed 1 (v.x <= 0.5): both edges are 60 degrees off; a
    // person already walking north-east keeps to the north.
    const std::array<HalfPlane, 1> planes{{{{0.5f, 0}, {-1, 0}}}};
    const glm::vec2 got =
        VelocityPlanner::SolveDirection(planes, 1.0f, {1, 0}, glm::normalize(glm::vec2(1, 1)));
    EXPECT_NEAR(got.x, 0.5f, 1e-4f);
    EXPECT_NEAR(got.y, 0.8660254f, 1e-4f);
}

}  // namespace
