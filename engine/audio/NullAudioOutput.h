#pragma once

#include "engine/audio/AudioOutput.h"

namespace engine {

// Plays nothing: the output of headless runs, tests and machines without a sound device.
// Voices still start and end on time, so the game behaves as with sound.
class NullAudioOutput final : public AudioOutput {
public:
    bool WantsSamples() const override { return false; }
    void Submit(std::span<const float> /*stereo*/) override {}
    std::string_view Name() const override { return "null"; }
};

}  // namespace engine
