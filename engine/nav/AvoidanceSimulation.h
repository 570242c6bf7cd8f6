#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/nav/MovementPlane.h"
#include "engine/nav/NearestList.h"
#include "engine/nav/NeighbourGrid.h"
#include "engine/nav/VelocityPlanner.h"
#include "engine/object/SceneModule.h"

namespace engine {

class AvoidanceAgent;

// Keeps what the avoidance agents of a scene know of each other. At the start of every
// frame it takes a snapshot of each enabled agent: its position, the velocity it really
// moved at since the previous snapshot (from its change of position, so walls and
// character movers that held it back count), and the velocity it asked for in the
// previous frame; then it files the snapshot in a spatial grid. All agents plan their
// frame against the same snapshot, so the order in which they plan does not matter.
class AvoidanceSimulation final : public SceneModule {
public:
    static constexpr int kMaxNeighbours = 32;
    // Metres: the grid's cells are sized to the crowd, each holding about
    // kAgentsPerCell agents of the area the crowd spreads over, within these bounds.
    static constexpr float kMinCellSize = 1.0f;
    static constexpr float kMaxCellSize = 4.0f;
    static constexpr float kAgentsPerCell = 2.0f;

    // Another agent as of the start of the frame.
    struct Neighbour {
        const AvoidanceAgent* agent = nullptr;    // for telling agents apart, not to reach
        MovementPlane plane = MovementPlane::XZ;  // the plane its vectors are in
        glm::vec2 position{0.0f};                 // metres, in its plane
        glm::vec2 velocity{0.0f};                 // metres per second, measured over the last frame
        glm::vec2 desiredVelocity{0.0f};          // metres per second, asked for in the last frame
        float radius = 0.0f;                      // metres
    };

    explicit AvoidanceSimulation(Scene& scene);
    ~AvoidanceSimulation() override;

    // Agents in the same plane whose circle comes within `distance` of the point, nearest
    // first (by the gap to their edge; equal gaps in the order the agents joined), into
    // `out` (at most its size); `self` is left out. Returns how many.
    int FindNeighbours(const AvoidanceAgent& self, glm::vec2 point, float distance,
                       std::span<Neighbour> out) const;
    // Room for one plan's neighbours and their half-planes, shared by the agents, which plan one
    // at a time on the main thread (a fresh array per plan would be filled with defaults
    // first, every agent every frame).
    std::span<Neighbour, kMaxNeighbours> GetNeighbourScratch() { return _scratch; }
    std::span<VelocityPlanner::HalfPlane, kMaxNeighbours> GetPlaneScratch() { return _planes; }

    // AvoidanceAgent joins in OnEnable and leaves in OnDisable.
    void Register(AvoidanceAgent& agent);
    void Unregister(AvoidanceAgent& agent);
    int AgentCount() const { return static_cast<int>(_agents.size()); }

    // Early, so that the snapshot precedes everything that moves agents in the frame.
    int Order() const override { return -100; }
    void OnFrameBegin() override;

private:
    // The snapshot again, in the grid's slot order: the candidates of one cell, and of a row
    // of cells, lie side by side, so a query reads them, and copies out the nearest, front
    // to back instead of jumping about the snapshot (which is in the order the agents
    // joined, unrelated to where they stand: in a crowd of thousands that jumping missed
    // the cache on most candidates).
    struct Filed {
        Neighbour neighbour;
        std::uint32_t index = 0;  // into _snapshot
    };

    // Copies the filed agents into _filed in the grid's slot order.
    void FileInSlotOrder();

    std::vector<AvoidanceAgent*> _agents;
    std::vector<Neighbour> _snapshot;
    NeighbourGrid _grid{kMinCellSize};  // the snapshot's positions, numbered as it is
    std::vector<Filed> _filed;          // per slot of the grid
    float _largestRadius = 0.0f;        // metres, of the agents in the snapshot
    mutable NearestList _nearest;       // the nearest so far, while one query runs
    std::array<Neighbour, kMaxNeighbours> _scratch;
    std::array<VelocityPlanner::HalfPlane, kMaxNeighbours> _planes;
};

}  // namespace engine
