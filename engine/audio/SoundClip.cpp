#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

SoundClip::SoundClip(std::vector<float> samples, int sampleRate)
    : _samples(std::move(samples)), _sampleRate(sampleRate) {
    ENGINE_ASSERT(sampleRate > 0, "SoundClip: the sample rate must be positive");
}

float SoundClip::Duration() const {
    return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate);
}

float SoundClip::Peak() const {
    float peak = 0.0f;
    for (const float sample : _samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

float SoundClip::Rms() const {
    if (_samples.empty()) {
        return 0.0f;
    }
    double sum = 0.0;
    for (const float sample : _samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(_samples.size())));
}

}  // namespace engine
