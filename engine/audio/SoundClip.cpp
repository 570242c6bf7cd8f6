/*
 * Holds mono samples given at once, or a frame count with a function that makes them later.
 * Duration needs only the count, while Peak and Rms read the samples themselves.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

SoundClip::SoundClip(std::vector<float> samples, int sampleRate)
    : _samples(std::move(samples)), _frames(_samples.size()), _sampleRate(sampleRate) {
    ENGINE_ASSERT(sampleRate > 0, "SoundClip: the sample rate must be positive");
}

SoundClip::SoundClip(std::size_t frames, int sampleRate, std::function<std::vector<float>()> make)
    : _make(std::move(make)), _frames(frames), _sampleRate(sampleRate) {
    ENGINE_ASSERT(sampleRate > 0, "SoundClip: the sample rate must be positive");
    ENGINE_ASSERT(_make != nullptr, "SoundClip: a clip made later needs something to make it");
}

void SoundClip::Make() const {
    // Taking the function out first leaves _make empty, and whatever it captured is freed on
    // return.
    const std::function<std::vector<float>()> make = std::exchange(_make, nullptr);
    _samples = make();
    ENGINE_ASSERT(_samples.size() == _frames,
                  "SoundClip: a clip made later must hold the samples it promised");
}

float SoundClip::Duration() const {
    return static_cast<float>(_frames) / static_cast<float>(_sampleRate);
}

float SoundClip::Peak() const {
    float peak = 0.0f;
    for (const float sample : Samples()) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

float SoundClip::Rms() const {
    // Without frames the mean below would divide by zero.
    if (Empty()) {
        return 0.0f;
    }
    double sum = 0.0;
    for (const float sample : Samples()) {
        sum += static_cast<double>(sample) * sample;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(_frames)));
}

}  // namespace engine
