/*
 * Works out a tone's loudness: a straight rise, then a power-curve fall taken exactly at knots. At
 * interpolates between them and calls NextKnot once an index reaches the end of the current span.
 */
#include "engine/audio/ToneEnvelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

ToneEnvelope::ToneEnvelope(const Tone& tone, float sampleRate)
    : _tone(tone), _sampleRate(sampleRate) {
    // With no attack this stays 0, so At never divides by attackSeconds.
    while (Seconds(_fallStart) < tone.attackSeconds) {
        ++_fallStart;
    }
}

float ToneEnvelope::Exact(const Tone& tone, float t) {
    if (t < tone.attackSeconds) {
        return t / tone.attackSeconds;
    }
    // The floor keeps the division finite when the rise fills the whole tone.
    const float fallSeconds = std::max(tone.seconds - tone.attackSeconds, 1e-6f);
    const float left = std::clamp(1.0f - (t - tone.attackSeconds) / fallSeconds, 0.0f, 1.0f);
    return std::pow(left, tone.fallCurve);
}

void ToneEnvelope::NextKnot(std::size_t index) {
    // The next span starts where the last one ended, so each knot's power is taken once.
    _knotValue = index == _knotEnd && _knotEnd != 0 ? _endValue : Exact(_tone, Seconds(index));
    _knotStart = index;
    _knotEnd = index + kKnotSamples;
    _endValue = Exact(_tone, Seconds(_knotEnd));
    _slope = (_endValue - _knotValue) / static_cast<float>(kKnotSamples);
}

}  // namespace engine
