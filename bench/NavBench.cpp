// Navigation costs on a clinic-sized world (a 40 x 40 m floor with 30 obstacle boxes):
// building the mesh at scene load, and answering one path request across it.

#include <benchmark/benchmark.h>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathResult.h"
#include "engine/object/Scene.h"

namespace {

// Boxes are given as centre and half-size, so the floor's top lies at y = 0 and the obstacles
// stand on it, 1.5 m high. They form 6 columns by 5 rows: i = 29 lands at x = 15, z = 13 with
// half-width 2, reaching x = 17, which keeps the corners at 18 that PathRequest uses clear.
engine::NavGeometry ClinicLikeGeometry() {
    engine::NavGeometry geometry;
    geometry.AddBox({0.0f, -0.5f, 0.0f}, {20.0f, 0.5f, 20.0f});
    for (int i = 0; i < 30; ++i) {
        const float x = -15.0f + static_cast<float>(i % 6) * 6.0f;
        const float z = -15.0f + static_cast<float>(i / 6) * 7.0f;
        geometry.AddBox({x, 0.75f, z}, {1.0f + static_cast<float>(i % 3) * 0.5f, 0.75f, 0.8f});
    }
    return geometry;
}

void NavMeshBuild(benchmark::State& state) {
    const engine::NavGeometry geometry = ClinicLikeGeometry();
    // The geometry is made once, outside the timing; each pass needs a fresh scene, so creating
    // and destroying that scene counts in the figure.
    for (auto _ : state) {
        engine::Scene scene;
        const engine::Status built = scene.GetModule<engine::NavMeshWorld>().Build({}, geometry);
        if (!built) {
            state.SkipWithError(built.Error().c_str());
            return;
        }
    }
}

void PathRequest(benchmark::State& state) {
    engine::Scene scene;
    engine::NavMeshWorld& world = scene.GetModule<engine::NavMeshWorld>();
    const engine::Status built = world.Build({}, ClinicLikeGeometry());
    if (!built) {
        state.SkipWithError(built.Error().c_str());
        return;
    }
    engine::PathResult result;
    int i = 0;
    for (auto _ : state) {
        // Corner to corner and back, through the field of obstacles.
        const float side = (i++ % 2 == 0) ? 1.0f : -1.0f;
        // Side 1 asks for (-18, -18) to (18, 18) in x and z, side -1 for (18, -18) to (-18, 18),
        // so successive requests alternate between the two diagonals.
        world.ComputePath({-18.0f * side, 0.0f, -18.0f}, {18.0f * side, 0.0f, 18.0f}, result);
        benchmark::DoNotOptimize(result.vectorPath.data());
    }
    if (result.error) {
        state.SkipWithError(result.errorMessage.c_str());
    }
}

}  // namespace

BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(PathRequest)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
