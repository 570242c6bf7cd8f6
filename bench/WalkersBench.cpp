// What one frame costs with a crowd on the move: persons with everything an NPC walks with
// (character mover, avoidance agent, path requester, PathfindingMoveModule) going back and
// forth between random points of a clinic-sized floor (40 x 40 m, 30 obstacle boxes, the
// same layout as NavBench). Each frame holds steering, avoidance among the neighbours, the
// character movers' sweeps, the path answers for fresh targets and periodic repaths, and
// the final turns. The figure to watch is the time per frame at 500 persons.

#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "BenchFloor.h"
#include "engine/core/Result.h"
#include "engine/loop/FrameLoop.h"
#include "engine/math/Random.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshWorld.h"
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

using bench::BuildClinicFloor;
using bench::Obstacle;
using bench::RandomFreePoint;

constexpr double kWarmUpSeconds = 5.0;  // game seconds before the timing starts

// The owner of one walking person: gives it a random target, waits until the move has
// completely ended (arrived and turned, or given up when stuck in the crowd), and picks the
// next one. The scene's seeded random numbers make every run walk the same.
class Walker final : public engine::Cloneable<Walker> {
public:
    PathfindingMoveModule* module = nullptr;       // on the same object, non-owning
    const std::vector<Obstacle>* floor = nullptr;  // owned by the benchmark, outlives it
    int arrivals = 0;                              // moves ended, >= 0

    void Begin() { StartRoutine(WalkRoutine()); }
    bool IsWalking() const { return module->RemainingDistance() > 0.0f; }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(module); }

private:
    engine::Routine WalkRoutine() {
        for (;;) {
            const glm::vec3 here = GetTransform().GetPosition();
            const glm::vec3 there = RandomFreePoint(GetScene().GetRandom(), *floor);
            // Facing on along the way it came, so the final turn is a short one.
            const glm::vec3 onward = there + glm::normalize(there - here + glm::vec3(1e-3f));
            module->SetTarget(MoveTargetPoint(there, onward), 0.0f);
            co_await module->WaitForCompletePath();
            ++arrivals;
        }
    }
};

void FrameWithWalkers(benchmark::State& state) {
    engine::SceneSettings settings;
    settings.seed = 20240611;
    engine::Scene scene(settings);
    engine::FrameLoop loop(scene, scene.GetTime());
    const std::vector<Obstacle> obstacles = BuildClinicFloor(scene);
    const engine::Status built = scene.GetModule<engine::NavMeshWorld>().Build({});
    if (!built) {
        state.SkipWithError(built.Error().c_str());
        return;
    }

    const int count = static_cast<int>(state.range(0));
    std::vector<Walker*> walkers;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = scene.CreateObject("walker");
        object.GetTransform().SetPosition(RandomFreePoint(scene.GetRandom(), obstacles));
        PathfindingMoveModule& module = object.AddComponent<PathfindingMoveModule>();
        module.moveController = &object.AddComponent<engine::CharacterMover>();
        module.rVO_Controller = &object.AddComponent<engine::AvoidanceAgent>();
        module.seeker = &object.AddComponent<engine::PathRequester>();
        // A quick final turn, as the game's NPC templates set it.
        module.endMoveRotationSpeed = 720.0f;
        module.Init();
        Walker& walker = object.AddComponent<Walker>();
        walker.module = &module;
        walker.floor = &obstacles;
        walker.Begin();
        walkers.push_back(&walker);
    }

    loop.RunFor(kWarmUpSeconds);  // everyone has a path and is under way, or just turning
    int arrivalsBefore = 0;
    for (const Walker* walker : walkers) {
        arrivalsBefore += walker->arrivals;
    }
    const double timeBefore = scene.GetTime().time;

    for (auto _ : state) {
        loop.RunFrame();
    }

    int walking = 0;
    int arrivals = -arrivalsBefore;
    for (const Walker* walker : walkers) {
        walking += walker->IsWalking() ? 1 : 0;
        arrivals += walker->arrivals;
    }
    const double gameSeconds = scene.GetTime().time - timeBefore;
    state.SetItemsProcessed(state.iterations() * count);
    // Share of persons under way at the end (0..1), and moves ended per game second.
    state.counters["walking"] = static_cast<double>(walking) / count;
    state.counters["moves/s"] = gameSeconds > 0.0 ? arrivals / gameSeconds : 0.0;
}

}  // namespace

BENCHMARK(FrameWithWalkers)->Arg(50)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
