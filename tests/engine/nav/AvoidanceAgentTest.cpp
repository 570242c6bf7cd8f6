#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/nav/AvoidanceAgent.h"
#include "engine/object/Cloneable.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::AvoidanceAgent;
using engine::MovementPlane;

// A person that walks by its agent's deltas, applied straight to its position.
class Walker final : public engine::Cloneable<Walker> {
public:
    AvoidanceAgent* agent = nullptr;
    glm::vec3 target{0.0f};
    float speed = 1.5f;
    glm::vec3 lastDelta{0.0f};

    void Update() override {
        // The target is handed over anew each frame, so a test can change it mid-run. Speed serves
        // as both the desired and the maximum speed.
        agent->SetTarget(target, speed, speed);
        lastDelta = agent->CalculateMovementDelta(GetScene().GetTime().deltaTime);
        GetTransform().Translate(lastDelta);
    }
};

class AvoidanceAgentTest : public testing_support::SceneFixture {
protected:
    AvoidanceAgent& Agent(glm::vec3 position, const char* name = "agent") {
        engine::GameObject& person = Object(name);
        person.GetTransform().SetPosition(position);
        return person.AddComponent<AvoidanceAgent>();
    }
    Walker& Walking(glm::vec3 from, glm::vec3 to, const char* name) {
        AvoidanceAgent& agent = Agent(from, name);
        Walker& walker = agent.GetGameObject().AddComponent<Walker>();
        // Update uses this pointer without a check, so it has to be set before the first frame
        // runs.
        walker.agent = &agent;
        walker.target = to;
        return walker;
    }
    static glm::vec3 Position(const Walker& walker) { return walker.GetTransform().GetPosition(); }
    static float GroundDistance(glm::vec3 a, glm::vec3 b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
};

TEST_F(AvoidanceAgentTest, PlaneProjectionRoundTrips) {
    const struct {
        MovementPlane plane;
        glm::vec3 point;
        glm::vec2 flat;
        float elevation;
    } cases[] = {{MovementPlane::XZ, {1, 2, 3}, {1, 3}, 2},
                 {MovementPlane::XY, {1, 2, 3}, {1, 2}, 3}};
    // The same point (1, 2, 3) flattens to (1, 3) with elevation 2 on XZ, and to (1, 2) with
    // elevation 3 on XY. To3D has to put the elevation back on the axis that To2D dropped.
    for (const auto& c : cases) {
        AvoidanceAgent& agent = Agent({0, 0, 0});
        agent.movementPlane = c.plane;
        EXPECT_EQ(agent.GetMovementPlane(), c.plane);
        EXPECT_EQ(agent.To2D(c.point), c.flat);
        EXPECT_EQ(agent.To3D(c.flat, c.elevation), c.point);
    }
    // The plane's up: the lift of the zero vector at elevation 1.
    AvoidanceAgent& ground = Agent({0, 0, 0});
    EXPECT_EQ(ground.To3D({0, 0}, 1.0f), glm::vec3(0, 1, 0));
}

// Alone, the agent walks straight at the desired speed and lands exactly on its target.
TEST_F(AvoidanceAgentTest, DeltaHeadsForTheTargetAndNeverOvershoots) {
    const struct {
        const char* name;
        MovementPlane plane;
        glm::vec3 start;
        glm::vec3 target;
        float desiredSpeed;
        float maxSpeed;
        float deltaTime;
    } cases[] = {
        {"walk on the ground", MovementPlane::XZ, {0, 0, 0}, {3, 0, 4}, 2.0f, 4.0f, 1.0f / 60},
        {"desired above max is capped",
         MovementPlane::XZ,
         {0, 0, 0},
         {3, 0, 4},
         9.0f,
         2.0f,
         1.0f / 60},
        {"one long step", MovementPlane::XZ, {0, 0, 0}, {0.5f, 0, 0}, 5.0f, 5.0f, 1.0f},
        {"height is ignored", MovementPlane::XZ, {0, 0, 0}, {1, 7, 0}, 1.0f, 1.0f, 0.1f},
        {"vertical plane", MovementPlane::XY, {0, 0, 0}, {0, 2, 5}, 1.0f, 1.0f, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs in this loop, and neighbours are seen only as they stood at the start of a
        // frame, so agents from earlier cases do not disturb this one.
        AvoidanceAgent& agent = Agent(c.start);
        agent.movementPlane = c.plane;
        agent.SetTarget(c.target, c.desiredSpeed, c.maxSpeed);
        const glm::vec2 goal = agent.To2D(c.target);
        const float speed = std::min(c.desiredSpeed, c.maxSpeed);
        // The slowest case needs about 150 frames, 5 m at 2 m/s; the rest check that an agent that
        // has arrived stays put.
        for (int frame = 0; frame < 2000; ++frame) {
            const glm::vec2 here = agent.To2D(agent.GetTransform().GetPosition());
            const float remaining = glm::distance(here, goal);
            const glm::vec3 delta = agent.CalculateMovementDelta(c.deltaTime);
            const glm::vec2 step = agent.To2D(delta);
            // Flattening the delta and lifting it back at elevation 0 loses whatever pointed off
            // the plane, so any difference is such a part.
            ASSERT_EQ(delta - agent.To3D(step, 0.0f), glm::vec3(0.0f)) << "moved off the plane";
            // A full step, or just what is left when that is shorter: the long step could cover 5
            // m but must stop after 0.5 m.
            ASSERT_NEAR(glm::length(step), std::min(speed * c.deltaTime, remaining), 1e-5f);
            ASSERT_LE(glm::length(step), remaining + 1e-6f);
            // Very close to the target, rounding decides the direction, so it is checked only
            // beyond 0.1 mm. The factor 0.999 allows about 2.6 degrees off the straight line.
            if (remaining > 1e-4f) {
                ASSERT_GT(glm::dot(step, goal - here), 0.999f * glm::length(step) * remaining);
            }
            agent.GetTransform().Translate(delta);
        }
        const glm::vec2 arrived = agent.To2D(agent.GetTransform().GetPosition());
        EXPECT_LT(glm::distance(arrived, goal), 1e-5f);
        EXPECT_EQ(agent.CalculateMovementDelta(c.deltaTime), glm::vec3(0.0f));
    }
    AvoidanceAgent& agent = Agent({0, 0, 0});
    agent.SetTarget({1, 0, 0}, 1.0f, 1.0f);
    // A time step of zero must give exactly zero; a NaN from dividing by it would fail here as
    // well.
    EXPECT_EQ(agent.CalculateMovementDelta(0.0f), glm::vec3(0.0f));
}

TEST_F(AvoidanceAgentTest, TwoAgentsWalkingHeadOnPassEachOther) {
    Walker& west = Walking({-5, 0, 0}, {5, 0, 0}, "west");
    Walker& east = Walking({5, 0, 0}, {-5, 0, 0}, "east");
    const float touching = west.agent->radius + east.agent->radius;

    float closest = 1e9f;
    float westSide = 0.0f;  // most negative z: west walks along +x, its right is -z
    float eastSide = 0.0f;  // most positive z: east walks along -x, its right is +z
    // The straight way is 10 m, about 6.7 s at 1.5 m/s, so 20 s leaves ample time for the detour
    // and the final approach.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        closest = std::min(closest, GroundDistance(Position(west), Position(east)));
        westSide = std::min(westSide, Position(west).z);
        eastSide = std::max(eastSide, Position(east).z);
    }
    EXPECT_GE(closest, touching * 0.95f) << "the two overlapped";
    // Both step to their own right, so they never mirror each other into a dance.
    EXPECT_LT(westSide, -0.1f);
    EXPECT_GT(eastSide, 0.1f);
    EXPECT_LT(GroundDistance(Position(west), west.target), 0.01f);
    EXPECT_LT(GroundDistance(Position(east), east.target), 0.01f);
}

TEST_F(AvoidanceAgentTest, WalkerGoesAroundAStandingAgent) {
    // Standing 5 cm beside the walker's line still blocks it, but the encounter is not perfectly
    // symmetrical.
    Agent({0, 0, 0.05f}, "standing");
    Walker& walker = Walking({-5, 0, 0}, {5, 0, 0}, "walker");
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        Frames(1);
        closest = std::min(closest, GroundDistance(Position(walker), {0, 0, 0.05f}));
    }
    // Five percent of overlap is tolerated, so the centres may come as near as 0.57 m.
    EXPECT_GE(closest, 0.6f * 0.95f);
    EXPECT_LT(GroundDistance(Position(walker), walker.target), 0.01f);
}

// Avoidance turns a person, it does not slow one that nobody is in the way of: with
// neighbours around but none on its course, every step is a frame at the desired speed.
TEST_F(AvoidanceAgentTest, UnhinderedWalkerKeepsItsSpeed) {
    Agent({0, 0, 2}, "standing beside the way");
    Walking({-3, 0, 4}, {3, 0, 4}, "walking alongside").speed = 1.5f;
    Walker& walker = Walking({-3, 0, 0}, {3, 0, 0}, "walker");
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Frames(1);
        ASSERT_NEAR(glm::length(walker.lastDelta), walker.speed / 60.0f, 1e-6f) << frame;
        ASSERT_NEAR(Position(walker).z, 0.0f, 1e-6f) << "turned aside with nothing in the way";
    }
}

// Two groups of six walk through each other, as at a busy desk: everyone gets across, and
// no two bodies ever overlap by more than ten centimetres.
TEST_F(AvoidanceAgentTest, CrowdsWalkingThroughEachOtherKeepBodiesApart) {
    std::vector<Walker*> walkers;
    for (int i = 0; i < 6; ++i) {
        const float z = -1.5f + 0.7f * static_cast<float>(i);
        walkers.push_back(&Walking({-5, 0, z}, {5, 0, z}, "eastward"));
        walkers.push_back(&Walking({5, 0, z + 0.35f}, {-5, 0, z + 0.35f}, "westward"));
    }
    const float bodies = 2.0f * walkers.front()->agent->radius;
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            for (std::size_t j = i + 1; j < walkers.size(); ++j) {
                closest =
                    std::min(closest, GroundDistance(Position(*walkers[i]), Position(*walkers[j])));
            }
        }
    }
    EXPECT_GE(closest, bodies - 0.1f);
    for (const Walker* walker : walkers) {
        EXPECT_LT(GroundDistance(Position(*walker), walker->target), 0.01f);
    }
}

// One walking close behind another the same way keeps its pace, as long as the one ahead
// does: it may close on it only by what the other draws away, so it neither falls back
// behind it nor walks into it. When the one ahead stops, the follower never walks into it.
TEST_F(AvoidanceAgentTest, FollowsOneWalkingAheadAtItsPaceAndNeverWalksIntoIt) {
    Walker& leader = Walking({0.62f, 0, 0}, {40, 0, 0}, "leader");
    Walker& follower = Walking({0, 0, 0}, {60, 0, 0}, "follower");
    leader.speed = 1.5f;
    follower.speed = 1.5f;
    const float bodies = leader.agent->radius + follower.agent->radius;
    Frames(2);  // the first frames measure velocities from nothing
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_NEAR(glm::length(follower.lastDelta) * 60.0f, 1.5f, 0.05f) << "frame " << frame;
        ASSERT_GT(GroundDistance(Position(leader), Position(follower)), bodies);
    }
    leader.target = Position(leader);  // stops at once
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_GT(GroundDistance(Position(leader), Position(follower)), bodies - 1e-3f)
            << "frame " << frame;
    }
}

TEST_F(AvoidanceAgentTest, DisabledAgentsAreNotAvoidedAndDoNotAvoid) {
    AvoidanceAgent& standing = Agent({0, 0, 0}, "standing");
    Walker& walker = Walking({-5, 0, 0}, {5, 0, 0}, "walker");
    standing.SetEnabled(false);
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Frames(1);
        // Both agents lie on the line z = 0, so any avoidance would show as a sideways move.
        ASSERT_NEAR(Position(walker).z, 0.0f, 1e-6f) << "a disabled agent was avoided";
    }

    // The roles swap: now the walker's agent is the disabled one, and the new target sends it back
    // through the standing agent, which is enabled again.
    standing.SetEnabled(true);
    walker.agent->SetEnabled(false);
    walker.target = {-5, 0, 0};
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Frames(1);
        ASSERT_NEAR(Position(walker).z, 0.0f, 1e-6f) << "a disabled agent avoided";
    }
}

TEST_F(AvoidanceAgentTest, VelocityIsMeasuredFromHowTheObjectReallyMoved) {
    AvoidanceAgent& agent = Agent({0, 0, 0});
    // The target lies along x while the moves below go along z, so a velocity taken from the wish
    // instead of the movement would show up in x. The 3 m/s maximum is the cap for the jump at the
    // end.
    agent.SetTarget({100, 0, 0}, 2.0f, 3.0f);
    Frames(1);
    EXPECT_EQ(agent.GetVelocity(), glm::vec3(0.0f)) << "no earlier position to measure from";
    // Moved by hand at 1.2 m/s along z, whatever the target says.
    for (int frame = 0; frame < 5; ++frame) {
        // The object moves before the frame runs, so that frame measures 0.02 m over 1/60 s, which
        // is 1.2 m/s.
        agent.GetTransform().Translate({0.0f, 0.0f, 1.2f / 60.0f});
        Frames(1);
    }
    EXPECT_NEAR(agent.GetVelocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(agent.GetVelocity().z, 1.2f, 1e-3f);
    // A jump is capped at the agent's maximum speed.
    agent.GetTransform().Translate({50.0f, 0.0f, 0.0f});
    Frames(1);
    // Uncapped, 50 m in one frame would read as 3000 m/s.
    EXPECT_NEAR(glm::length(agent.GetVelocity()), 3.0f, 1e-3f);
}

}  // namespace
