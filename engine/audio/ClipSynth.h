#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SineTable.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/Tone.h"
#include "engine/math/Random.h"

namespace engine {

// Renders tones into one clip: each tone is added at its start time, then the sum is
// scaled so its loudest sample has the asked-for peak. The same tones and seed give the
// same samples on every machine, so sounds made at start-up are reproducible.
class ClipSynth {
public:
    explicit ClipSynth(int sampleRate = 44100, std::uint64_t noiseSeed = 1);

    ClipSynth& Add(const Tone& tone);
    // Adds a fading copy of everything so far, delaySeconds later, at `level` (0..1) per
    // repeat, `repeats` times: a cheap room around dry sounds.
    ClipSynth& Echo(float delaySeconds, float level, int repeats);
    // The clip, normalised to `peak` (0..1); a silent sum stays silent.
    SoundClip Render(float peak = 0.9f) const;

private:
    void Grow(std::size_t samples);
    // Adds one tone whose waveform `wave` gives the value at a phase in [0, 1).
    template <typename Wave>
    void AddVoice(const Tone& tone, Wave wave);

    int _sampleRate;
    Random _noise;
    SineTable _sine;
    std::vector<float> _mix;
};

}  // namespace engine
