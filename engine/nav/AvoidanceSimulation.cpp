#include "engine/nav/AvoidanceSimulation.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

constexpr int kInitialCapacity = 64;
// Grid ids and pool links are 16 bits, with the top value meaning none.
constexpr int kMaxAgents = 16384;

}  // namespace

AvoidanceSimulation::AvoidanceSimulation(Scene& scene)
    : SceneModule(scene), _sampler(dtAllocObstacleAvoidanceQuery()) {
    // Agents avoid each other only; walls are the path's and the character mover's job,
    // but Detour wants room for at least one segment.
    const bool ready = _sampler && _sampler->init(kMaxNeighbours, 1);
    ENGINE_ASSERT(ready, "AvoidanceSimulation: out of memory for the velocity sampler");
    // Detour's crowd defaults: a sampling pattern fine enough for people passing in a
    // corridor, at about a hundred samples per agent.
    _params.velBias = 0.4f;
    _params.weightDesVel = 2.0f;
    _params.weightCurVel = 0.75f;
    _params.weightSide = 0.75f;
    _params.weightToi = 2.5f;
    _params.horizTime = 2.5f;
    _params.gridSize = 33;
    _params.adaptiveDivs = 7;
    _params.adaptiveRings = 2;
    _params.adaptiveDepth = 5;
    Reserve(kInitialCapacity);
}

AvoidanceSimulation::~AvoidanceSimulation() = default;

void AvoidanceSimulation::Register(AvoidanceAgent& agent) {
    ENGINE_ASSERT(std::find(_agents.begin(), _agents.end(), &agent) == _agents.end(),
                  "AvoidanceSimulation::Register: the agent is already registered");
    _agents.push_back(&agent);
}

void AvoidanceSimulation::Unregister(AvoidanceAgent& agent) {
    std::erase(_agents, &agent);
}

void AvoidanceSimulation::Reserve(int agents) {
    if (agents <= _capacity) {
        return;
    }
    ENGINE_ASSERT(agents <= kMaxAgents, "AvoidanceSimulation: more agents than the grid can hold");
    int capacity = std::max(_capacity, kInitialCapacity);
    while (capacity < agents) {
        capacity *= 2;
    }
    capacity = std::min(capacity, kMaxAgents);
    ProximityGridPtr grid(dtAllocProximityGrid());
    const bool ready = grid && grid->init(capacity, kGridCellSize);
    ENGINE_ASSERT(ready, "AvoidanceSimulation: out of memory for the agent grid");
    _grid = std::move(grid);
    _capacity = capacity;
    _snapshot.reserve(static_cast<std::size_t>(capacity));
    _found.resize(static_cast<std::size_t>(capacity));
    _kept.resize(static_cast<std::size_t>(capacity));
}

void AvoidanceSimulation::OnFrameBegin() {
    Reserve(static_cast<int>(_agents.size()));
    const double now = GetScene().GetTime().time;
    _snapshot.clear();
    _grid->clear();
    _largestRadius = 0.0f;
    for (AvoidanceAgent* agent : _agents) {
        agent->SampleMotion(now);
        const Neighbour& entry = _snapshot.emplace_back(agent->Snapshot());
        // Filed by centre only, so each agent takes one slot of the grid's pool whatever
        // its size; queries reach out by the largest radius instead.
        _grid->addItem(static_cast<unsigned short>(_snapshot.size() - 1), entry.position.x,
                       entry.position.y, entry.position.x, entry.position.y);
        _largestRadius = std::max(_largestRadius, entry.radius);
    }
}

int AvoidanceSimulation::FindNeighbours(const AvoidanceAgent& self, glm::vec2 point, float distance,
                                        std::span<Neighbour> out) const {
    if (out.empty() || _snapshot.empty() || !(distance > 0.0f)) {
        return 0;
    }
    const float reach = distance + _largestRadius;
    const int found =
        _grid->queryItems(point.x - reach, point.y - reach, point.x + reach, point.y + reach,
                          _found.data(), static_cast<int>(_found.size()));
    // No more can be kept than there are agents, so the buffer sized for them is enough
    // however much room the caller gives.
    const int room = static_cast<int>(std::min(out.size(), _kept.size()));
    const MovementPlane plane = self.GetMovementPlane();
    int count = 0;
    for (int i = 0; i < found; ++i) {
        const unsigned short index = _found[static_cast<std::size_t>(i)];
        const Neighbour& candidate = _snapshot[index];
        if (candidate.agent == &self || candidate.plane != plane) {
            continue;
        }
        const Kept entry{glm::distance(candidate.position, point) - candidate.radius, index};
        // Written so that a gap that is not a number is left out too: it has no place in
        // the order, and keeping it would make the answer depend on the grid's layout.
        if (!(entry.gap <= distance)) {
            continue;
        }
        // Full, and this one would come after the last: it falls off at once.
        if (count == room && !(entry < _kept[static_cast<std::size_t>(count - 1)])) {
            continue;
        }
        // Insertion into the sorted list; the farthest falls off when it is full.
        int slot = std::min(count, room - 1);
        while (slot > 0 && entry < _kept[static_cast<std::size_t>(slot - 1)]) {
            _kept[static_cast<std::size_t>(slot)] = _kept[static_cast<std::size_t>(slot - 1)];
            --slot;
        }
        _kept[static_cast<std::size_t>(slot)] = entry;
        count = std::min(count + 1, room);
    }
    for (int i = 0; i < count; ++i) {
        out[static_cast<std::size_t>(i)] = _snapshot[_kept[static_cast<std::size_t>(i)].index];
    }
    return count;
}

}  // namespace engine
