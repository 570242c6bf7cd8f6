#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/audio/VoiceParams.h"

namespace engine {

// Where the mixed sound goes: a device, a file, a recording, or nowhere. The audio system
// mixes what the output asks for and hands it over as stereo frames (left, right, ...) in
// -1..1 at the mixer's rate.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Frames to mix now, given how many frames of game time have passed since the last
    // call. Clocked outputs (files, recordings) take exactly those; a device asks for what
    // keeps its queue full instead.
    virtual std::size_t FramesWanted(std::size_t clockFrames) { return clockFrames; }
    // False for an output that throws samples away: the mixer then only moves its voices
    // on and makes no samples.
    virtual bool WantsSamples() const { return true; }
    virtual void Submit(std::span<const float> stereo) = 0;
    // The game lost focus or was paused (true), or came back (false).
    virtual void SetPaused(bool /*paused*/) {}
    // A sound started playing (recordings and tools listen; the sound is mixed anyway).
    virtual void OnSoundStarted(std::string_view /*name*/, const VoiceParams& /*params*/) {}
    // A word for the log: "OpenAL", "null", "WAV file".
    virtual std::string_view Name() const = 0;
};

}  // namespace engine
