#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Keeps everything played, for tests: the sounds started, in order, with the frame they
// started at, and every mixed sample.
class RecordingAudioOutput final : public AudioOutput {
public:
    struct Started {
        std::string name;
        VoiceParams params;
        std::size_t frame = 0;  // frames submitted before it started
    };

    void Submit(std::span<const float> stereo) override;
    void SetPaused(bool paused) override { _paused = paused; }
    void OnSoundStarted(std::string_view name, const VoiceParams& params) override;
    std::string_view Name() const override { return "recording"; }

    const std::vector<Started>& StartedSounds() const { return _started; }
    // The names of the sounds started, in order.
    std::vector<std::string> StartedNames() const;
    // Interleaved stereo samples, left first.
    const std::vector<float>& Samples() const { return _samples; }
    std::size_t Frames() const { return _samples.size() / 2; }
    bool IsPaused() const { return _paused; }
    void Clear();

private:
    std::vector<Started> _started;
    std::vector<float> _samples;
    bool _paused = false;
};

}  // namespace engine
