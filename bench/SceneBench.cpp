// The shipped clinic from its file: loading assets/scenes/clinic.json with its templates
// through SceneLoader, with and without building the navigation mesh (the difference is
// the mesh build), and answering path requests across the clinic's own mesh between the
// places people walk between.

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "app/session/AssetPaths.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathResult.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "game/data/ClinicTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/SceneLoader.h"

namespace {

using Game::SceneData::ComponentRegistry;
using Game::SceneData::SceneLoader;

const ComponentRegistry& Registry() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry types;
        Game::SceneData::RegisterClinicTypes(types);
        return types;
    }();
    return registry;
}

// One load of the clinic into a scene of its own (settings store in memory, log without
// sinks), timed up to the scene being ready to run.
template <bool kBuildNavigation>
void ClinicSceneLoad(benchmark::State& state) {
    const SceneLoader loader(Registry(),
                             {.assetRoot = app::AssetRoot(), .buildNavigation = kBuildNavigation});
    for (auto _ : state) {
        auto loaded = loader.LoadFile(app::DefaultSceneFile(), {});
        if (!loaded) {
            state.SkipWithError(loaded.Message().c_str());
            return;
        }
        benchmark::DoNotOptimize(loaded.Value().GetScene().Objects().size());
        // Tearing the scene down is not part of loading it.
        state.PauseTiming();
        { const auto gone = std::move(loaded).Value(); }
        state.ResumeTiming();
    }
}

// Walks people make in the clinic: arrival to the desk, the desk to the beds and pens, the
// cash desk to the exit, and the long ones corner to corner.
void ClinicPathRequest(benchmark::State& state) {
    const SceneLoader loader(Registry(), {.assetRoot = app::AssetRoot()});
    auto loaded = loader.LoadFile(app::DefaultSceneFile(), {});
    if (!loaded) {
        state.SkipWithError(loaded.Message().c_str());
        return;
    }
    constexpr std::array<std::array<std::string_view, 2>, 6> kWalks{{
        {"spawn-area", "reception-spot"},
        {"reception-spot", "hire-cats-dogs"},
        {"reception-spot", "pig-pen-ground"},
        {"pay-spot", "exit-point"},
        {"exit-point", "hire-cats-dogs"},
        {"waiting-area", "rabbit-pen-ground"},
    }};
    std::array<std::array<glm::vec3, 2>, kWalks.size()> ends{};
    for (std::size_t i = 0; i < kWalks.size(); ++i) {
        for (std::size_t end = 0; end < 2; ++end) {
            const engine::GameObject* object = loaded.Value().Object(kWalks[i][end]);
            if (object == nullptr) {
                state.SkipWithError("the clinic has lost one of the places walked between");
                return;
            }
            ends[i][end] = object->GetTransform().GetPosition();
        }
    }
    engine::NavMeshWorld& nav = loaded.Value().GetScene().GetModule<engine::NavMeshWorld>();
    engine::PathResult result;
    std::size_t walk = 0;
    for (auto _ : state) {
        const auto& [from, to] = ends[walk];
        walk = (walk + 1) % ends.size();
        nav.ComputePath(from, to, result);
        benchmark::DoNotOptimize(result.vectorPath.data());
        if (result.error) {
            state.SkipWithError(result.errorMessage.c_str());
            return;
        }
    }
}

}  // namespace

BENCHMARK(ClinicSceneLoad<true>)
    ->Name("ClinicSceneLoad/WithNavMesh")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ClinicSceneLoad<false>)
    ->Name("ClinicSceneLoad/WithoutNavMesh")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ClinicPathRequest)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
