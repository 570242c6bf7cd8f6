/*
 * Builds a sound by adding tones and echoes into one growing mono buffer, then copies it out
 * scaled to a chosen peak. Add picks the waveform, and AddVoice runs phase, glide, vibrato and
 * envelope over it. Order matters: Echo repeats only what was added before it, and noise tones
 * share one generator, so swapping two of them changes their samples. Render leaves the buffer as
 * it is, so more tones can follow.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/ToneEnvelope.h"
#include "engine/core/Assert.h"

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

float SquareWave(double phase) {
    return phase < 0.5 ? 0.6f : -0.6f;  // squares sound far louder at one amplitude
}

// Rises from -1 at phase 0 to 1 at phase 0.5 and falls back, crossing zero at 0.25 and 0.75.
float TriangleWave(double phase) {
    return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
}

float SawWave(double phase) {
    return static_cast<float>(0.7 * (2.0 * phase - 1.0));
}

}  // namespace

ClipSynth::ClipSynth(int sampleRate, std::uint64_t noiseSeed)
    : _sampleRate(sampleRate), _noise(noiseSeed) {
    ENGINE_ASSERT(sampleRate > 0, "ClipSynth: the sample rate must be positive");
}

ClipSynth& ClipSynth::Add(const Tone& tone) {
    // AddVoice takes the logarithm of endHz / startHz, so neither may be zero or negative.
    ENGINE_ASSERT(tone.startHz > 0.0f && tone.endHz > 0.0f,
                  "ClipSynth::Add: a tone's pitch must be above 0 Hz");
    // One loop per waveform, so the loop over the samples decides nothing per sample.
    switch (tone.wave) {
        case Waveform::Sine:
            AddVoice(tone, [this](double phase) { return _sine.At(phase); });
            break;
        case Waveform::Square:
            AddVoice(tone, SquareWave);
            break;
        case Waveform::Triangle:
            AddVoice(tone, TriangleWave);
            break;
        case Waveform::Saw:
            AddVoice(tone, SawWave);
            break;
        case Waveform::Noise: {
            // The filter's memory lives outside the lambda so it carries from sample to sample.
            // Each sample moves it by `brightness` of the way to a new random value: 1 gives plain
            // noise, 0.1 a much duller one. The phase is ignored, so pitch does not change noise.
            float lowPassed = 0.0f;
            AddVoice(tone, [this, &lowPassed, &tone](double) {
                lowPassed += tone.brightness * (_noise.Range(-1.0f, 1.0f) - lowPassed);
                return lowPassed;
            });
            break;
        }
    }
    return *this;
}

template <typename Wave>
void ClipSynth::AddVoice(const Tone& tone, Wave wave) {
    const auto rate = static_cast<float>(_sampleRate);
    const auto first = static_cast<std::size_t>(std::max(tone.startSeconds, 0.0f) * rate);
    const auto count = static_cast<std::size_t>(std::max(tone.seconds, 0.0f) * rate);
    Grow(first + count);
    // The pitch glides exponentially from startHz to endHz over the tone: one ratio per
    // sample, rather than an exponential per sample (most of a launch's synthesis).
    const double glide = std::log(static_cast<double>(tone.endHz) / tone.startHz);
    // There are count - 1 steps between count samples, so the last one lands on endHz: 440 to 880
    // Hz over 5 samples multiplies by 2^(1/4) each time. A single sample has no step, and the
    // check avoids dividing by zero.
    const double glideStep =
        glide != 0.0 && count > 1 ? std::exp(glide / static_cast<double>(count - 1)) : 1.0;
    double glided = tone.startHz;
    double phase = 0.0;
    ToneEnvelope envelope(tone, rate);
    // Taken after Grow, since resizing may move the buffer.
    float* const mix = _mix.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        // Vibrato bends this copy only, so the wobble does not build up in the glide.
        double hz = glided;
        glided *= glideStep;
        if (tone.vibratoSemitones != 0.0f) {
            const float t = static_cast<float>(i) / rate;
            const double wobble = std::sin(kTwoPi * tone.vibratoHz * t);
            hz *= std::exp2(tone.vibratoSemitones * wobble / 12.0);
        }
        mix[i] += wave(phase) * tone.gain * envelope.At(i);
        // A step is under one cycle for any pitch below the sample rate, so a subtraction
        // wraps the phase exactly as taking the fraction would.
        phase += hz / _sampleRate;
        while (phase >= 1.0) {
            phase -= 1.0;
        }
    }
}

ClipSynth& ClipSynth::Echo(float delaySeconds, float level, int repeats) {
    const auto delay = static_cast<std::size_t>(std::max(delaySeconds, 0.0f) * _sampleRate);
    if (delay == 0 || repeats <= 0) {
        return *this;
    }
    // Repeats are made from this copy, so they do not echo one another. With level 0.5 and 3
    // repeats the copies have gains 0.5, 0.25 and 0.125.
    const std::vector<float> dry = _mix;
    float gain = 1.0f;
    for (int repeat = 1; repeat <= repeats; ++repeat) {
        gain *= level;
        const std::size_t offset = delay * static_cast<std::size_t>(repeat);
        Grow(offset + dry.size());
        for (std::size_t i = 0; i < dry.size(); ++i) {
            _mix[offset + i] += dry[i] * gain;
        }
    }
    return *this;
}

SoundClip ClipSynth::Render(float peak) const {
    std::vector<float> samples = _mix;
    float loudest = 0.0f;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // A silent or empty mix has no peak to divide by.
    if (loudest > 0.0f) {
        const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
        for (float& sample : samples) {
            sample *= scale;
        }
    }
    return SoundClip(std::move(samples), _sampleRate);
}

void ClipSynth::Grow(std::size_t samples) {
    if (_mix.size() < samples) {
        _mix.resize(samples, 0.0f);
    }
}

}  // namespace engine
