#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/AvoidanceSimulation.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::AvoidanceAgent;
using engine::AvoidanceSimulation;

class AvoidanceSimulationTest : public testing_support::SceneFixture {
protected:
    AvoidanceAgent& Agent(const char* name, glm::vec3 position, float radius = 0.3f) {
        engine::GameObject& person = Object(name);
        person.GetTransform().SetPosition(position);
        AvoidanceAgent& agent = person.AddComponent<AvoidanceAgent>();
        agent.radius = radius;
        return agent;
    }
    std::vector<std::string> Names(const AvoidanceAgent& self, float distance, int room) {
        std::array<AvoidanceSimulation::Neighbour, AvoidanceSimulation::kMaxNeighbours> found;
        const int count = scene.GetModule<AvoidanceSimulation>().FindNeighbours(
            self, self.To2D(self.GetTransform().GetPosition()), distance,
            std::span(found.data(), static_cast<std::size_t>(room)));
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(found[static_cast<std::size_t>(i)].agent->GetGameObject().GetName());
        }
        return names;
    }
    // The answer a walk over all the others gives: the nearest enabled agents by gap, equal
    // gaps in the order they stand in `joined` (the order they joined), cut to the room.
    static std::vector<std::string> ByAskingEveryOther(const std::vector<AvoidanceAgent*>& joined,
                                                       const AvoidanceAgent& self, float distance,
                                                       int room) {
        const glm::vec2 point = self.To2D(self.GetTransform().GetPosition());
        struct Expected {
            float gap;
            const AvoidanceAgent* agent;
        };
        std::vector<Expected> expected;
        for (const AvoidanceAgent* agent : joined) {
            const float gap =
                glm::distance(agent->To2D(agent->GetTransform().GetPosition()), point) -
                agent->radius;
            if (agent != &self && agent->IsActiveAndEnabled() && gap <= distance) {
                expected.push_back({gap, agent});
            }
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Expected& a, const Expected& b) { return a.gap < b.gap; });
        expected.resize(std::min(expected.size(), static_cast<std::size_t>(room)));
        std::vector<std::string> names;
        for (const Expected& entry : expected) {
            names.push_back(entry.agent->GetGameObject().GetName());
        }
        return names;
    }
};

// Neighbours come nearest first (by the gap to their edge), within the distance, in the
// same plane, enabled, never the asking agent itself, and no more than there is room for.
TEST_F(AvoidanceSimulationTest, NeighboursAreTheNearestOthersInTheSamePlane) {
    AvoidanceAgent& self = Agent("self", {0, 0, 0});
    Agent("near", {1, 0, 0});
    Agent("big", {0, 0, 2.6f}, 2.0f);  // centre farther than "middle", edge nearer
    Agent("middle", {-2, 0, 0});
    Agent("far", {0, 0, -4.5f});
    Agent("beyond", {7, 0, 0});
    Agent("above", {0, 50, 0.5f});  // the ground plane ignores height
    Agent("off", {0.5f, 0, 0.5f}).SetEnabled(false);
    Agent("vertical", {0.2f, 0, 0}).movementPlane = engine::MovementPlane::XY;
    Frames(1);

    EXPECT_EQ(Names(self, 5.0f, 10),
              (std::vector<std::string>{"above", "big", "near", "middle", "far"}));
    EXPECT_EQ(Names(self, 5.0f, 2), (std::vector<std::string>{"above", "big"}));
    EXPECT_EQ(Names(self, 1.0f, 10), (std::vector<std::string>{"above", "big", "near"}));
    EXPECT_TRUE(Names(self, 0.0f, 10).empty());
}

// Equal gaps come in the order the agents joined, whatever order the grid holds them in:
// its cells are visited row by row, each in the order its agents joined, so here it meets
// "south", "west" and "close" before "wide", "east" and "north".
// "wide" has its centre twice as far as the others but its edge just as near.
TEST_F(AvoidanceSimulationTest, EqualGapsComeInTheOrderTheAgentsJoined) {
    AvoidanceAgent& self = Agent("self", {0, 0, 0}, 0.25f);
    Agent("wide", {2, 0, 0}, 1.25f);
    Agent("east", {1, 0, 0}, 0.25f);
    Agent("north", {0, 0, 1}, 0.25f);
    Agent("south", {0, 0, -1}, 0.25f);
    Agent("west", {-1, 0, 0}, 0.25f);
    Agent("close", {0, 0, 0.5f}, 0.25f);
    Frames(1);

    EXPECT_EQ(Names(self, 5.0f, 10),
              (std::vector<std::string>{"close", "wide", "east", "north", "south", "west"}));
    // When the list is full, the later of equal gaps are the ones left out.
    EXPECT_EQ(Names(self, 5.0f, 4), (std::vector<std::string>{"close", "wide", "east", "north"}));
    EXPECT_EQ(Names(self, 0.75f, 2), (std::vector<std::string>{"close", "wide"}));
}

// A crowd spread over a clinic and beyond gets, for every agent asking, the answer a walk
// over all the others gives: the nearest by gap, ties in joining order, cut to the room.
TEST_F(AvoidanceSimulationTest, ACrowdGetsTheAnswerOfAskingEveryOtherAgent) {
    engine::Random random(3);
    std::vector<AvoidanceAgent*> agents;
    for (int i = 0; i < 400; ++i) {
        // Most inside 30 x 30 m, a few far away; every tenth one a broad person.
        const float spread = i % 50 == 0 ? 400.0f : 15.0f;
        const glm::vec3 position{random.Range(-spread, spread), 0.0f,
                                 random.Range(-spread, spread)};
        agents.push_back(
            &Agent(("agent " + std::to_string(i)).c_str(), position, i % 10 == 0 ? 1.1f : 0.3f));
    }
    // Some stand on the same spot, so that equal gaps occur.
    for (int i = 0; i < 20; ++i) {
        agents.push_back(&Agent(("twin " + std::to_string(i)).c_str(),
                                agents[static_cast<std::size_t>(i)]->GetTransform().GetPosition()));
    }
    Frames(1);

    for (std::size_t asking = 0; asking < agents.size(); asking += 7) {
        const AvoidanceAgent& self = *agents[asking];
        for (const auto& [distance, room] :
             {std::pair{5.0f, 6}, std::pair{5.0f, 10}, std::pair{2.0f, 32}}) {
            EXPECT_EQ(Names(self, distance, room), ByAskingEveryOther(agents, self, distance, room))
                << self.GetGameObject().GetName() << " within " << distance << " m";
        }
    }
}

// A throng thinned out and stirred between frames: the next snapshot files only those
// still enabled, where they now stand, and a fuller earlier frame leaves nothing behind
// (agents that left, or the places they held in the grid's order).
TEST_F(AvoidanceSimulationTest, AThinnedThrongIsAnsweredFromTheNewSnapshotOnly) {
    engine::Random random(9);
    std::vector<AvoidanceAgent*> agents;
    for (int i = 0; i < 600; ++i) {
        agents.push_back(&Agent(("agent " + std::to_string(i)).c_str(),
                                {random.Range(-8.0f, 8.0f), 0.0f, random.Range(-8.0f, 8.0f)}));
    }
    Frames(1);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        if (i % 3 == 0) {
            agents[i]->SetEnabled(false);
        } else if (i % 3 == 1) {
            agents[i]->GetTransform().SetPosition(
                {random.Range(-3.0f, 3.0f), 0.0f, random.Range(-3.0f, 3.0f)});
        }
    }
    Frames(1);

    for (std::size_t asking = 1; asking < agents.size(); asking += 9) {
        const AvoidanceAgent& self = *agents[asking];
        for (const int room : {6, 32}) {
            EXPECT_EQ(Names(self, 5.0f, room), ByAskingEveryOther(agents, self, 5.0f, room))
                << self.GetGameObject().GetName() << ", room " << room;
        }
    }
}

TEST_F(AvoidanceSimulationTest, SnapshotIsTakenAtTheStartOfTheFrame) {
    AvoidanceAgent& self = Agent("self", {0, 0, 0});
    AvoidanceAgent& other = Agent("other", {10, 0, 0});
    Frames(1);
    EXPECT_TRUE(Names(self, 3.0f, 10).empty());
    // Moving mid-frame is seen from the next frame on, so every agent plans against the
    // same picture of the others whatever order they plan in.
    other.GetTransform().SetPosition({1, 0, 0});
    EXPECT_TRUE(Names(self, 3.0f, 10).empty());
    Frames(1);
    EXPECT_EQ(Names(self, 3.0f, 10), (std::vector<std::string>{"other"}));
}

}  // namespace
