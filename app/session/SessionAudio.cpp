#include "app/session/SessionAudio.h"

#include <memory>

#include "app/session/AppOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/WavTeeOutput.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/log/Log.h"
#include "engine/object/Scene.h"

namespace app {

namespace {

std::unique_ptr<engine::AudioOutput> PlaybackOutput(const AppOptions& options, engine::Log& log) {
    constexpr int kRate = engine::AudioSystem::kSampleRate;
    if (options.headless || !options.screenshotFile.empty()) {
        // A run without a player at the screen: nothing to hear, and it runs faster than
        // the sound could be played.
        if (options.audioWavFile.empty()) {
            log.Info("Audio: no sound device for a run without a window (null output)");
        }
        return std::make_unique<engine::NullAudioOutput>();
    }
#ifdef __EMSCRIPTEN__
    // The browser's main loop stalls more than a desktop's (a tab in the background, a
    // slow frame), and WebAudio schedules queued buffers ahead: a longer ring keeps gaps out.
    constexpr engine::OpenAlRing kRing{8, 1024};
#else
    constexpr engine::OpenAlRing kRing{};
#endif
    return engine::OpenAlOutput::OpenOrNull(kRate, log, kRing);
}

}  // namespace

engine::Status InstallAudio(engine::Scene& scene, const AppOptions& options, engine::Log& log) {
    std::unique_ptr<engine::AudioOutput> output = PlaybackOutput(options, log);
    if (!options.audioWavFile.empty()) {
        auto file =
            engine::WavFileWriter::Open(options.audioWavFile, engine::AudioSystem::kSampleRate);
        if (!file) {
            return engine::Failure("--audio-wav: " + file.Error());
        }
        log.Info("Audio: writing what is played to " + options.audioWavFile.string());
        output =
            std::make_unique<engine::WavTeeOutput>(std::move(output), std::move(file).Value(), log);
    }
    scene.GetModule<engine::AudioSystem>().SetOutput(std::move(output));
    return engine::Success();
}

}  // namespace app
