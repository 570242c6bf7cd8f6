// What one frame of the engine costs with many live behaviours: each one updates, runs a
// routine that waits on game time and next frames, and owns an endless looping tween. The
// figure to watch is the time per frame at 1,000 behaviours.

#include <benchmark/benchmark.h>

#include "engine/loop/FrameLoop.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenManager.h"

namespace {

// A busy behaviour: a little work per Update, a routine alternating waits, a looping move.
class Busy : public engine::Cloneable<Busy> {
public:
    int ticks = 0;

    void Start() override {
        StartRoutine(PaceRoutine());
        const float phase = static_cast<float>(ticks % 7) * 0.1f;
        GetScene()
            .GetModule<engine::TweenManager>()
            .Move(GetTransform(), glm::vec3(1.0f, 0.0f, phase), 0.5f + phase)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }

    void Update() override { ++ticks; }

private:
    engine::Routine PaceRoutine() {
        for (;;) {
            co_await engine::WaitForSeconds(0.25f);
            co_await engine::NextFrame();
            co_await engine::NextPhysicsStep();
        }
    }
};

void FrameWithBehaviours(benchmark::State& state) {
    engine::Scene scene;
    engine::FrameLoop loop(scene, scene.GetTime());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        scene.CreateObject("busy").AddComponent<Busy>().ticks = i;
    }
    loop.RunFor(1.0);  // everyone started, routines and tweens in their steady state
    for (auto _ : state) {
        loop.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(FrameWithBehaviours)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
