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

// The squared distance (square metres) beyond which a body of the radius is certainly
// farther than bound (metres) from the point at its edge. Only a clear miss counts: the
// slack covers the rounding of the exact gap, and a bound that the radius does not exceed
// (bodies overlapping the point) turns nobody away.
float FarSquared(float bound, float radius) {
    const float edge = bound + radius;
    if (!(edge > 0.0f)) {
        return std::numeric_limits<float>::infinity();
    }
    const float limit = edge + (std::abs(bound) + radius) * 1e-5f + 1e-6f;
    return limit * limit;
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
    _nearest.Reserve(_snapshot.size());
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
    // No more can be kept than there are agents, so the list sized for them is enough
    // however much room the caller gives.
    _nearest.Begin(std::min(out.size(), _nearest.Capacity()), distance);
    const MovementPlane plane = self.GetMovementPlane();
    // Most candidates are plainly too far: a squared distance turns them away without the
    // root, against the largest body (from the grid's own copy of the positions, read in
    // order). The limit has slack to spare for rounding, so anyone the exact gap below
    // would keep is never turned away; it is worked out again only when the bound shrinks.
    float farSquared = FarSquared(_nearest.Bound(), _largestRadius);
    // Nearest cells first: once the list is full of close neighbours, the cells beyond its
    // last gap (reached out by the largest body, whose centre may lie that much farther)
    // are never read, so a dense crowd costs a few cells per query, not the whole reach.
    float reach = distance + _largestRadius;
    _grid.ForEachSlotNearestFirst(point, reach, [&](std::uint32_t slot, glm::vec2 position) {
        const glm::vec2 offset = point - position;
        const float squared = glm::dot(offset, offset);
        if (squared > farSquared) {
            return reach;
        }
        const Filed& filed = _filed[slot];
        const Neighbour& candidate = filed.neighbour;
        // A body smaller than the largest may be turned away by its own radius.
        if (candidate.agent == &self || candidate.plane != plane ||
            (candidate.radius < _largestRadius &&
             squared > FarSquared(_nearest.Bound(), candidate.radius))) {
            return reach;
        }
        const float gap = glm::distance(candidate.position, point) - candidate.radius;
        if (_nearest.Offer({gap, filed.index, slot})) {
            farSquared = FarSquared(_nearest.Bound(), _largestRadius);
            reach = _nearest.Bound() + _largestRadius;
        }
        return reach;
    });
    const std::span<const NearestList::Entry> kept = _nearest.Entries();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        out[i] = _filed[kept[i].slot].neighbour;
    }
    return static_cast<int>(kept.size());
}

}  // namespace engine
