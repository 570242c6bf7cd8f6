#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/nav/NavCut.h"
#include "tests/game/actors/movement/PathMoveFixture.h"

namespace {

using path_move_test::GroundAngle;
using path_move_test::GroundDistance;
using path_move_test::PathfindingMoveModule;
using path_move_test::PathMoveFixture;
using path_move_test::Person;

// Ground distance from a point to the rectangle lower..upper (x, z); 0 inside.
float DistanceToRectangle(glm::vec3 point, glm::vec2 lower, glm::vec2 upper) {
    const float dx = std::max({lower.x - point.x, 0.0f, point.x - upper.x});
    const float dz = std::max({lower.y - point.z, 0.0f, point.z - upper.y});
    return std::hypot(dx, dz);
}

float Share(const std::string& event) {
    return std::strtof(event.substr(std::string("OnChangeSpeed ").size()).c_str(), nullptr);
}

class PathfindingMoveWalkTest : public PathMoveFixture {};

TEST_F(PathfindingMoveWalkTest, WalksAroundAWallToItsTargetAndTurnsToFaceTheLookTarget) {
    Floor();
    const glm::vec2 wallLower(-0.5f, -3.0f);
    const glm::vec2 wallUpper(0.5f, 3.0f);
    Wall(wallLower, wallUpper);
    BuildNav();
    Person& person = AddPerson("visitor", {-3, 0, 0}, {1, 0, 0});
    Frames(2);

    const glm::vec3 target(3, 0, 0);
    const glm::vec3 lookTarget(3, 0, 5);
    person.Go(target, lookTarget);
    float closestToWall = std::numeric_limits<float>::max();
    ASSERT_TRUE(RunUntil(
        [&] {
            closestToWall = std::min(closestToWall,
                                     DistanceToRectangle(person.Position(), wallLower, wallUpper));
            return person.owner->completedAt.has_value();
        },
        10.0))
        << "WaitForCompletePath never completed";

    EXPECT_GE(closestToWall, 0.25f) << "went through (or scraped) the wall";
    EXPECT_LE(GroundDistance(person.Position(), target), 0.15f);
    EXPECT_LT(GroundAngle(person.Forward(), lookTarget - person.Position()), 1.0f);

    // OnStartMove, then only speed changes, then OnEndMove.
    const std::vector<std::string> events = person.Events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "OnStartMove");
    EXPECT_EQ(events.back(), "OnEndMove");
    EXPECT_EQ(events[1], "OnChangeSpeed 1") << "from standing to full speed";
    EXPECT_EQ(events[events.size() - 2], "OnChangeSpeed 0") << "the end of the walk";
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
        ASSERT_EQ(events[i].rfind("OnChangeSpeed ", 0), 0u) << events[i];
        EXPECT_GE(Share(events[i]), 0.0f);
        EXPECT_LE(Share(events[i]), 1.0f);
    }
    // Each report is a change of more than 0.1 from the speed CurrentSpeed still gave.
    for (const Person::Line& line : person.journal) {
        if (line.isEvent && line.text.rfind("OnChangeSpeed ", 0) == 0) {
            EXPECT_GT(std::abs(Share(line.text) * person.module->speed - line.currentSpeed), 0.1f)
                << line.text << " at " << line.time;
        }
    }

    const std::vector<std::string> messages = person.MessagesWithoutRepaths();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0], "Set Target");
    ASSERT_EQ(messages[1].rfind("Remaining Distance: ", 0), 0u) << messages[1];
    EXPECT_GT(std::stof(messages[1].substr(20)), 6.0f) << "the way round is longer than 6";
    EXPECT_EQ(messages[2], "Start move");
    EXPECT_EQ(messages[3], "Begin end move");
    EXPECT_EQ(messages[4], "End move");
    EXPECT_EQ(person.Messages()[1], "Recalculate Path...");
    EXPECT_EQ(person.Messages()[2], "Path recalculated!");

    // The wait holds through the turn and ends at the first frame after OnEndMove.
    const double endedAt = person.Find("OnEndMove")->time;
    EXPECT_GE(*person.owner->completedAt, endedAt);
    EXPECT_LE(*person.owner->completedAt, endedAt + kFrame + 1e-6);
    EXPECT_TRUE(person.module->WaitForStopOnce()->EventHappened());
    EXPECT_EQ(person.module->RemainingDistance(), 0.0f);
    EXPECT_EQ(person.module->CurrentSpeed(), 0.0f);
    EXPECT_EQ(nav.GetResultPool().InUse(), 0) << "the path was released at the end";
    EXPECT_TRUE(person.module->LastMoveArrived());
}

TEST_F(PathfindingMoveWalkTest, TwoPersonsCrossingPathsKeepClearOfEachOther) {
    const struct {
        const char* name;
        glm::vec3 fromA, toA, fromB, toB;
    } cases[] = {
        {"head on", {-4, 0, 0}, {4, 0, 0}, {4, 0, 0}, {-4, 0, 0}},
        {"at right angles", {-4, 0, 0}, {4, 0, 0}, {0, 0, -4}, {0, 0, 4}},
        {"diagonally", {-4, 0, 0}, {4, 0, 0}, {-3, 0, -3}, {3, 0, 3}},
    };
    Floor();
    BuildNav();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Person& a = AddPerson("a", c.fromA);
        Person& b = AddPerson("b", c.fromB);
        Frames(2);
        a.Go(c.toA, c.toA + (c.toA - c.fromA));
        b.Go(c.toB, c.toB + (c.toB - c.fromB));
        float closest = std::numeric_limits<float>::max();
        ASSERT_TRUE(RunUntil(
            [&] {
                closest = std::min(closest, GroundDistance(a.Position(), b.Position()));
                return a.owner->completedAt && b.owner->completedAt;
            },
            15.0));
        const float bodies = a.agent->radius + b.agent->radius;
        EXPECT_GE(closest, bodies - 0.1f);
        EXPECT_LE(GroundDistance(a.Position(), c.toA), 0.15f);
        EXPECT_LE(GroundDistance(b.Position(), c.toB), 0.15f);
        EXPECT_EQ(a.Count("Long move time!") + b.Count("Long move time!"), 0)
            << "nobody should have been stuck";
        scene.Destroy(*a.object);
        scene.Destroy(*b.object);
        Frames(1);
    }
}

// The walk speed is the planned one, or less when the avoidance agent slows down to give
// way. Driving at the agent's direction alone with the planned speed undoes every dodge that
// is a slowdown: two persons crossing at right angles then walk into each other.
TEST_F(PathfindingMoveWalkTest, GivingWayBySlowingDownKeepsCrossingPersonsApart) {
    Floor();
    BuildNav();
    float closestWith[2] = {0.0f, 0.0f};  // [avoidanceSetsSpeed]
    float bodies = 0.0f;
    for (const bool avoidanceSetsSpeed : {true, false}) {
        Person& a = AddPerson("a", {-4, 0, 0});
        Person& b = AddPerson("b", {0, 0, -4});
        a.module->avoidanceSetsSpeed = avoidanceSetsSpeed;
        b.module->avoidanceSetsSpeed = avoidanceSetsSpeed;
        Frames(2);
        a.Go({4, 0, 0}, {8, 0, 0});
        b.Go({0, 0, 4}, {0, 0, 8});
        float closest = std::numeric_limits<float>::max();
        RunUntil(
            [&] {
                closest = std::min(closest, GroundDistance(a.Position(), b.Position()));
                return a.owner->completedAt && b.owner->completedAt;
            },
            15.0);
        bodies = a.agent->radius + b.agent->radius;
        closestWith[avoidanceSetsSpeed ? 1 : 0] = closest;
        scene.Destroy(*a.object);
        scene.Destroy(*b.object);
        Frames(1);
    }
    EXPECT_GE(closestWith[1], bodies - 0.1f) << "following the agent's slowdown";
    EXPECT_LT(closestWith[0], bodies - 0.05f) << "direction only: the bodies overlap";
    EXPECT_GT(closestWith[1], closestWith[0]) << "the slowdown keeps them further apart";
}

// Nobody in the way: the agent's delta is a frame at the planned speed, so the walk is the
// same frame by frame whichever way the speed is taken, at the speed steering computed.
TEST_F(PathfindingMoveWalkTest, AnUnhinderedPersonWalksAtThePlannedSpeed) {
    Floor();
    BuildNav();
    // Far apart: neither is the other's neighbour.
    Person& ours = AddPerson("ours", {-8, 0, -6});
    Person& plain = AddPerson("plain", {-8, 0, 6});
    plain.module->avoidanceSetsSpeed = false;
    Frames(2);
    ours.Go({8, 0, -6}, {9, 0, -6});
    plain.Go({8, 0, 6}, {9, 0, 6});
    int walkingFrames = 0;
    float fastest = 0.0f;
    glm::vec3 last = ours.Position();
    ASSERT_TRUE(RunUntil(
        [&] {
            const glm::vec3 offset = plain.Position() - ours.Position();
            EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
            EXPECT_NEAR(offset.z, 12.0f, 1e-4f);
            EXPECT_EQ(ours.module->CurrentSpeed(), plain.module->CurrentSpeed());
            fastest = std::max(fastest, GroundDistance(ours.Position(), last) / kFrame);
            last = ours.Position();
            walkingFrames += ours.module->CurrentSpeed() > 0.0f ? 1 : 0;
            return ours.owner->completedAt && plain.owner->completedAt;
        },
        10.0));
    EXPECT_GT(walkingFrames, 100);
    EXPECT_NEAR(fastest, ours.module->speed, 0.05f * ours.module->speed)
        << "the planned full speed is reached";
}

// The cut alone keeps the walker off: the standing person has no avoidance agent here.
TEST_F(PathfindingMoveWalkTest, StandingPersonWithItsCutOnIsWalkedAround) {
    const struct {
        const char* name;
        bool cutOn;
        float minClearance;  // metres from the standing person's centre
        float maxClearance;
    } cases[] = {
        {"cut on", true, 0.6f - 0.15f, 100.0f},
        {"cut off: straight through", false, 0.0f, 0.05f},
    };
    Floor();
    BuildNav();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& standing = Object("standing person");
        engine::NavCut& cut = standing.AddComponent<engine::NavCut>();
        cut.radius = 0.6f;  // its radius plus the walker's
        cut.SetEnabled(c.cutOn);
        Person& walker = AddPerson("walker", {-4, 0, 0});
        Frames(2);
        walker.Go({4, 0, 0}, {8, 0, 0});
        float closest = std::numeric_limits<float>::max();
        ASSERT_TRUE(RunUntil(
            [&] {
                closest = std::min(closest, GroundDistance(walker.Position(), {0, 0, 0}));
                return walker.owner->completedAt.has_value();
            },
            10.0));
        EXPECT_GE(closest, c.minClearance);
        EXPECT_LE(closest, c.maxClearance);
        EXPECT_LE(GroundDistance(walker.Position(), {4, 0, 0}), 0.15f);
        scene.Destroy(standing);
        scene.Destroy(*walker.object);
        Frames(1);
    }
}

// Walls put up after the mesh was built: the path runs straight into them, the mover
// stops there, and after 0.7 s of standing the move ends as an arrival would.
TEST_F(PathfindingMoveWalkTest, BlockedPersonGivesUpAfterStandingForSevenTenths) {
    const struct {
        const char* name;
        std::vector<std::pair<glm::vec2, glm::vec2>> walls;
    } cases[] = {
        {"walks into a wall", {{{-0.5f, -3.0f}, {0.5f, 3.0f}}}},
        {"boxed in",
         {{{-4.5f, -1.5f}, {-4.2f, 1.5f}},
          {{-1.8f, -1.5f}, {-1.5f, 1.5f}},
          {{-4.5f, -1.5f}, {-1.5f, -1.2f}},
          {{-4.5f, 1.2f}, {-1.5f, 1.5f}}}},
    };
    Floor();
    BuildNav();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::BoxCollider*> walls;
        for (const auto& [lower, upper] : c.walls) {
            walls.push_back(&Wall(lower, upper));
        }
        Person& person = AddPerson("visitor", {-3, 0, 0}, {1, 0, 0});
        Frames(2);
        const glm::vec3 target(3, 0, 0);
        person.Go(target, {3, 0, 5});

        // When it last moved at walking pace, frame to frame, as the stuck test measures.
        double lastMoved = scene.GetTime().time;
        glm::vec3 previous = person.Position();
        ASSERT_TRUE(RunUntil(
            [&] {
                const glm::vec3 now = person.Position();
                if (GroundDistance(now, previous) >= kFrame * 0.1f) {
                    lastMoved = scene.GetTime().time;
                }
                previous = now;
                return person.owner->completedAt.has_value();
            },
            10.0));

        const Person::Line* gaveUp = person.Find("Long move time!");
        ASSERT_NE(gaveUp, nullptr);
        // The routine sees a frame's movement one frame later than this loop does.
        EXPECT_GE(gaveUp->time - lastMoved, 0.7 - 1e-4);
        EXPECT_LE(gaveUp->time - lastMoved, 0.7 + 2 * kFrame + 1e-4);
        EXPECT_GT(GroundDistance(person.Position(), target), 2.0f) << "it did not get there";
        // Its events and messages are an arrival's; only LastMoveArrived tells it apart.
        EXPECT_FALSE(person.module->LastMoveArrived());
        const std::vector<std::string> events = person.Events();
        EXPECT_EQ(events.front(), "OnStartMove");
        EXPECT_EQ(events.back(), "OnEndMove");
        const std::vector<std::string> messages = person.MessagesWithoutRepaths();
        const std::vector<std::string> ending(messages.end() - 3, messages.end());
        EXPECT_EQ(ending,
                  (std::vector<std::string>{"Long move time!", "Begin end move", "End move"}));
        EXPECT_TRUE(person.module->WaitForStopOnce()->EventHappened());

        for (engine::BoxCollider* wall : walls) {
            scene.Destroy(wall->GetGameObject());
        }
        scene.Destroy(*person.object);
        Frames(1);
    }
}

// The stuck test is about speed: a person slower than 0.1 units per second counts as
// standing even while it creeps on, a faster one is never stuck however slow.
TEST_F(PathfindingMoveWalkTest, CreepingAtOneTenthOrFasterIsNotStuck) {
    const struct {
        float speed;  // units per second
        bool arrives;
    } cases[] = {{0.12f, true}, {0.08f, false}};
    Floor();
    BuildNav();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Person& person = AddPerson("creeper", {0, 0, 0}, {1, 0, 0});
        person.module->slowdownDistance = 0.0f;  // the speed stays as set to the end
        person.module->SetSpeed(c.speed);
        Frames(2);
        const glm::vec3 target(0.6f, 0, 0);
        person.Go(target, {2, 0, 0});
        ASSERT_TRUE(RunUntil([&] { return person.owner->completedAt.has_value(); }, 10.0));
        EXPECT_EQ(person.Count("Long move time!"), c.arrives ? 0 : 1);
        EXPECT_EQ(person.Count("OnEndMove"), 1);
        if (c.arrives) {
            EXPECT_LE(GroundDistance(person.Position(), target), 0.1f + 0.01f);
        } else {
            EXPECT_GT(GroundDistance(person.Position(), target), 0.4f);
        }
        scene.Destroy(*person.object);
        Frames(1);
    }
}

// Someone standing right on the target (a body the avoidance gives way to, with no cut in
// the mesh): the walker jitters a step short of it, moving all the while, so it never
// stands still long enough to give up. Held up within reach that long, the walk ends as
// arrived, with the turn and the events of an arrival, and nothing is logged as stuck.
TEST_F(PathfindingMoveWalkTest, AWalkHeldUpAStepShortOfItsEndEndsAsArrived) {
    Floor();
    BuildNav();
    const glm::vec3 target(3, 0, 0);
    engine::GameObject& standing = Object("standing");
    standing.GetTransform().SetPosition(target);
    standing.AddComponent<engine::AvoidanceAgent>().SetTarget(target, 0.0f, 0.0f);
    Person& person = AddPerson("visitor", {-3, 0, 0}, {1, 0, 0});
    Frames(2);
    person.Go(target, {3, 0, 5});

    ASSERT_TRUE(RunUntil([&] { return person.owner->completedAt.has_value(); }, 20.0))
        << "the walk never ended; it stood " << GroundDistance(person.Position(), target)
        << " units from its end";
    EXPECT_EQ(person.Count("Held up a step short"), 1);
    EXPECT_EQ(person.Count("Long move time!"), 0) << "it never stood still";
    EXPECT_TRUE(person.module->LastMoveArrived());
    EXPECT_LT(GroundDistance(person.Position(), target), PathfindingMoveModule::kHeldUpReach);
    EXPECT_GT(GroundDistance(person.Position(), target), 0.1f) << "it walked into the body";
    const std::vector<std::string> events = person.Events();
    EXPECT_EQ(events.front(), "OnStartMove");
    EXPECT_EQ(events.back(), "OnEndMove");
    EXPECT_FALSE(person.module->HasMoveUnderWay());
    EXPECT_EQ(log.Count("has meant to walk for"), 0u);
}

}  // namespace

// A person boxed in (by walls the mesh was built without, so its path runs through them),
// sent again each time it gives up, has meant to walk for a minute
// without getting anywhere: the mover says so in the log as an error, once. One that is
// walking somewhere is never reported.
TEST_F(PathfindingMoveWalkTest, PersonStuckForAMinuteIsLoggedAsAnError) {
    Floor();
    BuildNav();
    Wall({-4.5f, -1.5f}, {-4.2f, 1.5f});
    Wall({-1.8f, -1.5f}, {-1.5f, 1.5f});
    Wall({-4.5f, -1.5f}, {-1.5f, -1.2f});
    Wall({-4.5f, 1.2f}, {-1.5f, 1.5f});
    Person& boxed = AddPerson("boxed", {-3, 0, 0}, {1, 0, 0});
    Person& free = AddPerson("free", {3, 0, -3}, {1, 0, 0});
    Frames(2);
    boxed.Go({3, 0, 0}, {3, 0, 5});
    free.Go({3, 0, -3}, {0, 0, 0});
    bool east = true;
    ASSERT_FALSE(RunUntil(
        [&] {
            if (!boxed.module->HasMoveUnderWay()) {
                boxed.Go({3, 0, 0}, {3, 0, 5});
            }
            if (free.owner->completedAt) {
                east = !east;
                free.Go({east ? 3.0f : -0.5f, 0, -3}, {0, 0, 0});
            }
            return false;
        },
        61.0));
    EXPECT_EQ(log.Count("'boxed' has meant to walk for", engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count("'free'"), 0u);
}
