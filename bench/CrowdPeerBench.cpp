// Our walkers beside Detour's crowd (DetourCrowd, as Debian ships it), stepped side by side in
// one process on the same navigation mesh, with the same agents (0.3 m, 5 m/s), the same
// start points, the same sequence of targets per agent and the same 1/60 s step.
//
// Ours: a person as an NPC walks (PathfindingMoveModule with its character mover, avoidance
// agent and path requester), given its next target once its move has ended. Detour's: one
// dtCrowd agent per person, given its next target once it is within 0.1 m of the last one
// or has stood still for 0.7 s (our mover's rule for giving up). Either way a move that ends
// within kArrivedDistance of its target is an arrival, any other a give-up.
//
// The two crowds take turns frame by frame, so a change in the machine's load falls on both
// alike; each step is timed alone, the measuring is not. Printed per crowd size, one line
// per crowd ("crowd N ours|detour key value ..."), read by bench/run-all:
//   us_per_agent_step   wall microseconds of one step divided by the agents
//   arrivals            arrivals per agent and game minute
//   giveups             give-ups per agent and game minute
//   overlaps            pairs of bodies overlapping by more than 1 cm, per agent, on average
//   speed               mean ground speed of all agents, m/s
//
// Usage: bench_crowd_peer [SIZE...] (default 100 500 1000 2000); CROWD_SECONDS sets the
// measured game seconds (default 8) after a warm-up of 3.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "BenchFloor.h"
#include "engine/core/Result.h"
#include "engine/loop/FrameLoop.h"
#include "engine/math/Random.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NeighbourGrid.h"
#include "engine/nav/PathRequester.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Cloneable.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics/CharacterMover.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "game/actors/movement/MoveTargetPoint.h"
#include "game/actors/movement/PathfindingMoveModule.h"

namespace {

using Game::People::Module::PathfindingMoveModule;
using Korvan::Types::MoveTargetPoint;

constexpr float kRadius = 0.3f;         // metres
constexpr float kSpeed = 5.0f;          // metres per second
constexpr float kAcceleration = 20.0f;  // metres per second², our mover's
constexpr float kStep = engine::FrameLoop::kHeadlessFrameSeconds;
constexpr float kArrivedDistance = 0.5f;  // metres: a move ending this close arrived
// Metres: both crowds slow down over the same last stretch (Detour's crowd always over
// twice the agent's radius) and count as there at the same distance (our mover's arrival
// tolerance, `trashold`).
constexpr float kSlowdownDistance = 2.0f * kRadius;
constexpr float kDoneDistance = 0.1f;
constexpr float kStillSpeed = 0.1f;     // metres per second: slower counts as standing
constexpr float kGiveUpSeconds = 0.7f;  // standing this long ends a move
constexpr float kOverlapSlack = 0.01f;  // metres of overlap not counted
constexpr double kWarmUpSeconds = 3.0;
constexpr std::uint64_t kSeed = 20240611;

// Detour's crowd defaults, which our walkers sampled with too until they avoided by linear
// programming: a pattern fine enough for people passing in a corridor, about a hundred
// samples per agent.
dtObstacleAvoidanceParams SamplerParams() {
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.4f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = 7;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 5;
    return params;
}

// Each agent's own sequence of targets, the same for both crowds.
class TargetSequence {
public:
    TargetSequence(int agent, const std::vector<bench::Obstacle>& floor)
        : _random(kSeed * 7919u + static_cast<std::uint64_t>(agent)), _floor(&floor) {}
    glm::vec3 Next() { return bench::RandomFreePoint(_random, *_floor); }

private:
    engine::Random _random;
    const std::vector<bench::Obstacle>* _floor;
};

struct Tally {
    int arrivals = 0;
    int giveUps = 0;
    void Count(glm::vec3 position, glm::vec3 target) {
        const glm::vec2 off{position.x - target.x, position.z - target.z};
        (glm::length(off) <= kArrivedDistance ? arrivals : giveUps) += 1;
    }
};

// The owner of one of our walking persons.
class Walker final : public engine::Cloneable<Walker> {
public:
    PathfindingMoveModule* module = nullptr;  // on the same object, non-owning
    TargetSequence* targets = nullptr;        // owned by the benchmark, outlives it
    Tally tally;

    void Begin() { StartRoutine(WalkRoutine()); }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(module); }

private:
    engine::Routine WalkRoutine() {
        for (;;) {
            const glm::vec3 here = GetTransform().GetPosition();
            const glm::vec3 there = targets->Next();
            const glm::vec3 onward = there + glm::normalize(there - here + glm::vec3(1e-3f));
            module->SetTarget(MoveTargetPoint(there, onward), 0.0f);
            co_await module->WaitForCompletePath();
            tally.Count(GetTransform().GetPosition(), there);
        }
    }
};

// What one crowd did over the measured frames.
struct Figures {
    double stepSeconds = 0.0;  // wall, summed over the timed steps
    int steps = 0;
    Tally tally;
    double overlapPairs = 0.0;  // summed over the sampled frames
    int overlapSamples = 0;
    double travelled = 0.0;  // metres, all agents
    double gameSeconds = 0.0;
};

// Pairs of bodies (all of radius kRadius) overlapping by more than the slack.
int CountOverlaps(const std::vector<glm::vec2>& points, engine::NeighbourGrid& grid) {
    grid.Clear();
    for (const glm::vec2 p : points) {
        grid.Add(p);
    }
    grid.Finish();
    const float limit = 2.0f * kRadius - kOverlapSlack;
    int pairs = 0;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        grid.ForEachNear(points[i], limit, [&](std::uint32_t j, glm::vec2 q) {
            if (j > i && glm::distance(points[i], q) < limit) {
                ++pairs;
            }
        });
    }
    return pairs;
}

class OurCrowd {
public:
    OurCrowd(int count, std::vector<TargetSequence>& targets, const std::vector<glm::vec3>& starts)
        : _scene(MakeSettings()), _loop(_scene, _scene.GetTime()) {
        _floor = bench::BuildClinicFloor(_scene);
        const engine::Status built = _scene.GetModule<engine::NavMeshWorld>().Build({});
        if (!built) {
            std::fprintf(stderr, "bench_crowd_peer: %s\n", built.Error().c_str());
            std::exit(1);
        }
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = _scene.CreateObject("walker");
            object.GetTransform().SetPosition(starts[static_cast<std::size_t>(i)]);
            PathfindingMoveModule& module = object.AddComponent<PathfindingMoveModule>();
            module.moveController = &object.AddComponent<engine::CharacterMover>();
            module.rVO_Controller = &object.AddComponent<engine::AvoidanceAgent>();
            module.seeker = &object.AddComponent<engine::PathRequester>();
            module.speed = kSpeed;
            module.acceleration = kAcceleration;
            module.slowdownDistance = kSlowdownDistance;
            module.trashold = kDoneDistance;
            module.endMoveRotationSpeed = 720.0f;  // as the game's NPC templates set it
            module.logEvents = false;
            module.logProccess = false;
            module.Init();
            Walker& walker = object.AddComponent<Walker>();
            walker.module = &module;
            walker.targets = &targets[static_cast<std::size_t>(i)];
            walker.Begin();
            _walkers.push_back(&walker);
        }
    }

    void Step() { _loop.RunFrame(kStep); }
    // The mesh our walkers walk on, for Detour's crowd to walk on too.
    const engine::NavMeshData& Mesh() {
        return *_scene.GetModule<engine::NavMeshWorld>().GetData();
    }
    void Positions(std::vector<glm::vec2>& out) const {
        out.clear();
        for (const Walker* walker : _walkers) {
            const glm::vec3 p = walker->GetTransform().GetPosition();
            out.emplace_back(p.x, p.z);
        }
    }
    Tally Total() const {
        Tally total;
        for (const Walker* walker : _walkers) {
            total.arrivals += walker->tally.arrivals;
            total.giveUps += walker->tally.giveUps;
        }
        return total;
    }

private:
    static engine::SceneSettings MakeSettings() {
        engine::SceneSettings settings;
        settings.seed = kSeed;
        return settings;
    }

    engine::Scene _scene;
    engine::FrameLoop _loop;
    std::vector<bench::Obstacle> _floor;
    std::vector<Walker*> _walkers;
};

class DetourPeerCrowd {
public:
    DetourPeerCrowd(int count, std::vector<TargetSequence>& targets,
                    const std::vector<glm::vec3>& starts, const engine::NavMeshData& mesh)
        : _targets(&targets), _crowd(dtAllocCrowd()) {
        if (!_crowd || !_crowd->init(count, kRadius, &mesh.Mesh())) {
            std::fprintf(stderr, "bench_crowd_peer: Detour's crowd could not be set up\n");
            std::exit(1);
        }
        const dtObstacleAvoidanceParams avoidance = SamplerParams();
        _crowd->setObstacleAvoidanceParams(0, &avoidance);

        dtCrowdAgentParams params{};
        params.radius = kRadius;
        params.height = 1.8f;
        params.maxAcceleration = kAcceleration;
        params.maxSpeed = kSpeed;
        params.collisionQueryRange = 5.0f;  // our neighbour distance
        params.pathOptimizationRange = kRadius * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                             DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                             DT_CROWD_SEPARATION;
        params.obstacleAvoidanceType = 0;
        params.queryFilterType = 0;
        _agents.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const glm::vec3 start = starts[static_cast<std::size_t>(i)];
            if (_crowd->addAgent(&start.x, &params) != i) {
                std::fprintf(stderr, "bench_crowd_peer: Detour's crowd refused agent %d\n", i);
                std::exit(1);
            }
            NewTarget(i);
        }
    }

    void Step() {
        _crowd->update(kStep, nullptr);
        for (int i = 0; i < static_cast<int>(_agents.size()); ++i) {
            Watch(i);
        }
    }
    void Positions(std::vector<glm::vec2>& out) {
        out.clear();
        for (int i = 0; i < static_cast<int>(_agents.size()); ++i) {
            const float* p = _crowd->getAgent(i)->npos;
            out.emplace_back(p[0], p[2]);
        }
    }
    Tally Total() const { return _tally; }

private:
    struct AgentState {
        glm::vec3 target{0.0f};
        glm::vec3 last{0.0f};
        float standing = 0.0f;
    };

    glm::vec3 AgentPosition(int i) {
        const float* p = _crowd->getAgent(i)->npos;
        return {p[0], p[1], p[2]};
    }

    void NewTarget(int i) {
        AgentState& state = _agents[static_cast<std::size_t>(i)];
        state.target = (*_targets)[static_cast<std::size_t>(i)].Next();
        state.last = AgentPosition(i);
        state.standing = 0.0f;
        const float extents[3] = {2.0f, 1.0f, 2.0f};
        dtPolyRef ref = 0;
        float nearest[3];
        _crowd->getNavMeshQuery()->findNearestPoly(&state.target.x, extents, _crowd->getFilter(0),
                                                   &ref, nearest);
        _crowd->requestMoveTarget(i, ref, nearest);
    }

    // The bookkeeping of a step, not timed: arrivals, give-ups, new targets.
    void Watch(int i) {
        AgentState& state = _agents[static_cast<std::size_t>(i)];
        const glm::vec3 p = AgentPosition(i);
        const glm::vec2 off{p.x - state.target.x, p.z - state.target.z};
        const glm::vec2 moved{p.x - state.last.x, p.z - state.last.z};
        state.last = p;
        // As ours, it only counts standing once it has a path to walk.
        const bool walking = _crowd->getAgent(i)->targetState == DT_CROWDAGENT_TARGET_VALID;
        state.standing =
            walking && glm::length(moved) < kStep * kStillSpeed ? state.standing + kStep : 0.0f;
        if (glm::length(off) <= kDoneDistance || state.standing >= kGiveUpSeconds) {
            _tally.Count(p, state.target);
            NewTarget(i);
        }
    }

    std::vector<TargetSequence>* _targets;
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
    };
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    std::vector<AgentState> _agents;
    Tally _tally;
};

template <class Crowd>
void TimedStep(Crowd& crowd, bool measured, Figures& figures) {
    const auto begin = std::chrono::steady_clock::now();
    crowd.Step();
    const auto end = std::chrono::steady_clock::now();
    if (measured) {
        figures.stepSeconds += std::chrono::duration<double>(end - begin).count();
        ++figures.steps;
    }
}

template <class Crowd>
void Observe(Crowd& crowd, int frame, std::vector<glm::vec2>& before, std::vector<glm::vec2>& now,
             engine::NeighbourGrid& grid, Figures& figures) {
    crowd.Positions(now);
    for (std::size_t i = 0; i < now.size(); ++i) {
        figures.travelled += glm::distance(now[i], before[i]);
    }
    before.swap(now);
    if (frame % 6 == 0) {
        figures.overlapPairs += CountOverlaps(before, grid);
        ++figures.overlapSamples;
    }
}

void Print(int count, const char* name, const Figures& f, const Tally& before, const Tally& after) {
    const double agentMinutes = count * f.gameSeconds / 60.0;
    std::printf(
        "crowd %d %s us_per_agent_step %.3f arrivals %.3f giveups %.3f overlaps %.4f speed "
        "%.3f\n",
        count, name, 1e6 * f.stepSeconds / f.steps / count,
        (after.arrivals - before.arrivals) / agentMinutes,
        (after.giveUps - before.giveUps) / agentMinutes, f.overlapPairs / f.overlapSamples / count,
        f.travelled / (count * f.gameSeconds));
    std::fflush(stdout);
}

void RunSize(int count, double measuredSeconds) {
    engine::Scene floorScene;
    const std::vector<bench::Obstacle> floor = bench::BuildClinicFloor(floorScene);
    engine::Random startRandom(kSeed);
    std::vector<glm::vec3> starts;
    std::vector<TargetSequence> ourTargets;
    std::vector<TargetSequence> detourTargets;
    for (int i = 0; i < count; ++i) {
        starts.push_back(bench::RandomFreePoint(startRandom, floor));
        ourTargets.emplace_back(i, floor);
        detourTargets.emplace_back(i, floor);
    }
    OurCrowd ours(count, ourTargets, starts);
    DetourPeerCrowd detour(count, detourTargets, starts, ours.Mesh());

    const int warmUp = static_cast<int>(kWarmUpSeconds / kStep);
    const int measured = static_cast<int>(measuredSeconds / kStep);
    Figures ourFigures;
    Figures detourFigures;
    for (int frame = 0; frame < warmUp; ++frame) {
        TimedStep(ours, false, ourFigures);
        TimedStep(detour, false, detourFigures);
    }
    const Tally ourBefore = ours.Total();
    const Tally detourBefore = detour.Total();
    engine::NeighbourGrid grid(1.0f);
    std::vector<glm::vec2> ourLast;
    std::vector<glm::vec2> detourLast;
    std::vector<glm::vec2> scratch;
    ours.Positions(ourLast);
    detour.Positions(detourLast);
    for (int frame = 0; frame < measured; ++frame) {
        // Alternating which goes first keeps a cache or clock effect of the order off both.
        if (frame % 2 == 0) {
            TimedStep(ours, true, ourFigures);
            TimedStep(detour, true, detourFigures);
        } else {
            TimedStep(detour, true, detourFigures);
            TimedStep(ours, true, ourFigures);
        }
        Observe(ours, frame, ourLast, scratch, grid, ourFigures);
        Observe(detour, frame, detourLast, scratch, grid, detourFigures);
    }
    ourFigures.gameSeconds = measured * static_cast<double>(kStep);
    detourFigures.gameSeconds = ourFigures.gameSeconds;
    Print(count, "ours", ourFigures, ourBefore, ours.Total());
    Print(count, "detour", detourFigures, detourBefore, detour.Total());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {100, 500, 1000, 2000};
    }
    double seconds = 8.0;
    if (const char* text = std::getenv("CROWD_SECONDS")) {
        seconds = std::atof(text);
    }
    for (const int count : sizes) {
        if (count <= 0 || !(seconds > 0.0)) {
            std::fprintf(stderr,
                         "usage: bench_crowd_peer [SIZE...] (sizes > 0; CROWD_SECONDS > 0)\n");
            return 2;
        }
        RunSize(count, seconds);
    }
    return 0;
}
