#pragma once

#include <cstddef>

#include "engine/audio/Tone.h"

namespace engine {

// A tone's loudness sample by sample: the linear rise exactly, the curved fall (a power,
// once the costliest part of synthesis) worked out every kKnotSamples samples and joined
// by straight lines between. The fall is smooth enough that the lines stay within 1e-4
// of the curve even for the steepest plucks of the shortest tones.
class ToneEnvelope {
public:
    ToneEnvelope(const Tone& tone, float sampleRate);

    // Loudness of sample `index`, 0..1; indices must come in increasing order.
    float At(std::size_t index) {
        if (index < _fallStart) {
            return Seconds(index) / _tone.attackSeconds;
        }
        if (index >= _knotEnd) {
            NextKnot(index);
        }
        return _knotValue + _slope * static_cast<float>(index - _knotStart);
    }

    // The exact loudness `t` seconds after the tone began.
    static float Exact(const Tone& tone, float t);

private:
    static constexpr std::size_t kKnotSamples = 8;

    float Seconds(std::size_t index) const { return static_cast<float>(index) / _sampleRate; }
    void NextKnot(std::size_t index);

    const Tone& _tone;
    float _sampleRate;
    std::size_t _fallStart = 0;  // the first sample past the rise
    std::size_t _knotStart = 0;
    std::size_t _knotEnd = 0;  // no knot yet
    float _knotValue = 0.0f;
    float _endValue = 0.0f;
    float _slope = 0.0f;
};

}  // namespace engine
