// What sound costs a frame of the clinic under load: the shipped clinic autoplayed with 20
// visitors and 4 assistants (as the stress runs set it up), then, per iteration, one frame's
// sound work in a frame where a burst of 30 notes comes in: 30 notes landing on the piles
// and 30 counting ticks (the voice limit at work), the listener's watching of the clinic
// (its LateUpdate), and the mix of a 60 Hz frame with every voice and the music sounding.
// The rest of the game frame is not timed. Target: under 0.1 ms a frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/session/GameSession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/Scene.h"
#include "game/flow/sound/ClinicSoundListener.h"
#include "game/flow/sound/ClinicSoundNames.h"

namespace {

namespace Names = Game::Sound::Names;

// An output that takes every sample, as a device does, and keeps none.
class SinkOutput final : public engine::AudioOutput {
public:
    void Submit(std::span<const float> stereo) override { benchmark::DoNotOptimize(stereo.data()); }
    std::string_view Name() const override { return "sink"; }
};

std::unique_ptr<app::GameSession> StressedClinic(const std::filesystem::path& save) {
    app::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.avatar = app::AvatarChoice::Male;
    options.saveDir = save;
    options.visitors = 20;
    options.assistants = 4;
    auto opened = app::GameSession::Open(options);
    return opened ? std::move(opened).Value() : nullptr;
}

template <bool kBurst>
void SoundFrame(benchmark::State& state) {
    const auto save = std::filesystem::temp_directory_path() / "pawclinic-bench-sound";
    std::filesystem::remove_all(save);
    auto game = StressedClinic(save);
    if (!game) {
        state.SkipWithError("the clinic did not open");
        return;
    }
    engine::Scene& scene = game->GetScene();
    game->RunHeadless(30.0);  // people in the clinic, assistants at work
    auto& audio = scene.GetModule<engine::AudioSystem>();
    audio.SetOutput(std::make_unique<SinkOutput>());
    auto* listener = scene.FindObjectOfType<Game::Sound::ClinicSoundListener>();
    if (listener == nullptr) {
        state.SkipWithError("the clinic has no sound listener");
        return;
    }
    const float frame = engine::FrameLoop::kHeadlessFrameSeconds;
    for (auto _ : state) {
        if (kBurst) {
            for (int note = 0; note < 30; ++note) {
                audio.PlayAt(Names::kNoteLanded, {0.2f * static_cast<float>(note), 0.0f, 3.0f});
                audio.Play(Names::kCoinTick, 1.0f, 1.0f + 0.01f * static_cast<float>(note));
            }
        }
        listener->LateUpdate();
        audio.Advance(frame);
    }
    state.counters["voices"] = audio.ActiveVoices();
    game.reset();
    std::filesystem::remove_all(save);
}

void SoundFrameWithBurst(benchmark::State& state) {
    SoundFrame<true>(state);
}
void SoundFrameSteady(benchmark::State& state) {
    SoundFrame<false>(state);
}

}  // namespace

BENCHMARK(SoundFrameWithBurst)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoundFrameSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
