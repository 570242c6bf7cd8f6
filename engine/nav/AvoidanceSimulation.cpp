#include "engine/nav/AvoidanceSimulation.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

// Whether a body of the radius whose centre is at the squared distance (square metres) is
// certainly farther than bound (metres) from the point at its edge. Only a clear miss
// counts: the slack covers the rounding of the exact gap, and a bound that the radius does
// not exceed (bodies overlapping the point) is left to the exact test.
bool TooFar(float squared, float bound, float radius) {
    const float edge = bound + radius;
    if (!(edge > 0.0f)) {
        return false;
    }
    const float limit = edge + (std::abs(bound) + radius) * 1e-5f + 1e-6f;
    return squared > limit * limit;
}

// Metres: cells of about kAgentsPerCell agents each over the box the crowd spans, so that
// the few nearest of a throng lie in the cells right around an agent and a thin crowd
// does not walk ring after ring of empty cells.
float CellSizeFor(const std::vector<AvoidanceSimulation::Neighbour>& snapshot) {
    glm::vec2 lower(std::numeric_limits<float>::max());
    glm::vec2 upper(std::numeric_limits<float>::lowest());
    for (const AvoidanceSimulation::Neighbour& entry : snapshot) {
        lower = glm::min(lower, entry.position);
        upper = glm::max(upper, entry.position);
    }
    const glm::vec2 extent = upper - lower;
    const float area = extent.x * extent.y;
    const float cell = std::sqrt(area * AvoidanceSimulation::kAgentsPerCell /
                                 static_cast<float>(std::max<std::size_t>(snapshot.size(), 1)));
    // Not a number (no agents, or positions that are not finite) takes the smallest.
    return std::clamp(std::isfinite(cell) ? cell : 0.0f, AvoidanceSimulation::kMinCellSize,
                      AvoidanceSimulation::kMaxCellSize);
}

}  // namespace

AvoidanceSimulation::AvoidanceSimulation(Scene& scene) : SceneModule(scene) {}

AvoidanceSimulation::~AvoidanceSimulation() = default;

void AvoidanceSimulation::Register(AvoidanceAgent& agent) {
    ENGINE_ASSERT(std::find(_agents.begin(), _agents.end(), &agent) == _agents.end(),
                  "AvoidanceSimulation::Register: the agent is already registered");
    _agents.push_back(&agent);
}

void AvoidanceSimulation::Unregister(AvoidanceAgent& agent) {
    std::erase(_agents, &agent);
}

void AvoidanceSimulation::OnFrameBegin() {
    const double now = GetScene().GetTime().time;
    _snapshot.clear();
    _grid.Clear();
    _largestRadius = 0.0f;
    for (AvoidanceAgent* agent : _agents) {
        agent->SampleMotion(now);
        const Neighbour& entry = _snapshot.emplace_back(agent->Snapshot());
        // Filed by centre only, so each agent is in one cell whatever its size; queries
        // reach out by the largest radius instead.
        _grid.Add(entry.position);
        _largestRadius = std::max(_largestRadius, entry.radius);
    }
    _grid.SetCellSize(CellSizeFor(_snapshot));
    _grid.Finish();
    FileInSlotOrder();
    // No more can be kept than there are agents.
    _kept.resize(_snapshot.size());
}

void AvoidanceSimulation::FileInSlotOrder() {
    _filed.resize(_grid.FiledCount());
    for (std::uint32_t slot = 0; slot < _filed.size(); ++slot) {
        const std::uint32_t index = _grid.NumberAt(slot);
        const Neighbour& entry = _snapshot[index];
        _filed[slot] = {entry, index};
    }
}

int AvoidanceSimulation::FindNeighbours(const AvoidanceAgent& self, glm::vec2 point, float distance,
                                        std::span<Neighbour> out) const {
    if (out.empty() || _snapshot.empty() || !(distance > 0.0f)) {
        return 0;
    }
    const float reach = distance + _largestRadius;
    // No more can be kept than there are agents, so the buffer sized for them is enough
    // however much room the caller gives.
    const int room = static_cast<int>(std::min(out.size(), _kept.size()));
    const MovementPlane plane = self.GetMovementPlane();
    int count = 0;
    // The gap still of interest: the query distance, or once the list is full the gap of
    // its last.
    const auto bound = [&] {
        return count == room ? std::min(distance, _kept[static_cast<std::size_t>(count - 1)].gap)
                             : distance;
    };
    const auto consider = [&](std::uint32_t filedAt, glm::vec2 position) {
        // Most candidates are plainly too far: a squared distance turns them away without
        // the root, first against the largest body (from the grid's own copy of the
        // positions, read in order), then against the candidate's. The bounds have slack to
        // spare for rounding, so anyone the exact gap below would keep is never turned away.
        const float limit = bound();
        const glm::vec2 offset = point - position;
        const float squared = glm::dot(offset, offset);
        if (TooFar(squared, limit, _largestRadius)) {
            return;
        }
        const Filed& filed = _filed[filedAt];
        const Neighbour& candidate = filed.neighbour;
        if (candidate.agent == &self || candidate.plane != plane ||
            TooFar(squared, limit, candidate.radius)) {
            return;
        }
        const Kept entry{glm::distance(candidate.position, point) - candidate.radius, filed.index,
                         filedAt};
        // Written so that a gap that is not a number is left out too: it has no place in
        // the order, and keeping it would make the answer depend on the grid's layout.
        if (!(entry.gap <= distance)) {
            return;
        }
        // Full, and this one would come after the last: it falls off at once.
        if (count == room && !(entry < _kept[static_cast<std::size_t>(count - 1)])) {
            return;
        }
        // Insertion into the sorted list; the farthest falls off when it is full.
        int slot = std::min(count, room - 1);
        while (slot > 0 && entry < _kept[static_cast<std::size_t>(slot - 1)]) {
            _kept[static_cast<std::size_t>(slot)] = _kept[static_cast<std::size_t>(slot - 1)];
            --slot;
        }
        _kept[static_cast<std::size_t>(slot)] = entry;
        count = std::min(count + 1, room);
    };
    // Nearest cells first: once the list is full of close neighbours, the cells beyond its
    // last gap (reached out by the largest body, whose centre may lie that much farther)
    // are never read, so a dense crowd costs a few cells per query, not the whole reach.
    _grid.ForEachSlotNearestFirst(point, reach, [&](std::uint32_t filedAt, glm::vec2 position) {
        consider(filedAt, position);
        return bound() + _largestRadius;
    });
    for (int i = 0; i < count; ++i) {
        out[static_cast<std::size_t>(i)] =
            _filed[_kept[static_cast<std::size_t>(i)].slot].neighbour;
    }
    return count;
}

}  // namespace engine
