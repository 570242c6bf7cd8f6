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
    // The grid answers in its own bucket order; snapshot order makes ties come out the same
    // on every run.
    std::sort(_found.begin(), _found.begin() + found);
    const MovementPlane plane = self.GetMovementPlane();
    int count = 0;
    const auto gap = [&](const Neighbour& n) {
        return glm::distance(n.position, point) - n.radius;
    };
    for (int i = 0; i < found; ++i) {
        const Neighbour& candidate = _snapshot[_found[static_cast<std::size_t>(i)]];
        if (candidate.agent == &self || candidate.plane != plane) {
            continue;
        }
        const float candidateGap = gap(candidate);
        if (candidateGap > distance) {
            continue;
        }
        // Insertion into the sorted list; the farthest falls off when it is full.
        int slot = count;
        while (slot > 0 && gap(out[static_cast<std::size_t>(slot - 1)]) > candidateGap) {
            --slot;
        }
        if (slot >= static_cast<int>(out.size())) {
            continue;
        }
        const int last = std::min(count, static_cast<int>(out.size()) - 1);
        for (int j = last; j > slot; --j) {
            out[static_cast<std::size_t>(j)] = out[static_cast<std::size_t>(j - 1)];
        }
        out[static_cast<std::size_t>(slot)] = candidate;
        count = std::min(count + 1, static_cast<int>(out.size()));
    }
    return count;
}

}  // namespace engine
