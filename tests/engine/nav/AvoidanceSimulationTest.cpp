#include <array>
#include <string>
#include <vector>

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
// its cells are visited row by row and each keeps its newest agent first, so here it
// would answer "south", "west", "close", "north", "east", "wide". "wide" has its centre
// twice as far as the others but its edge just as near.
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
