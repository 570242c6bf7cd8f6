/*
 * Mixes a fixed pool of sound voices and the music into one interleaved stereo float buffer. Start
 * claims a voice and sets its read position, step and side gains; each Mix then adds the playing
 * voices, adds the music and limits the sum, while Skip moves the same positions on without
 * producing samples. A voice is free exactly when its sound pointer is null. Voices keep the
 * address of the Sound they were started with, so it must stay in place until the voice ends or
 * StopAll runs.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Assert.h"

namespace engine {

namespace {

// Below this level samples pass untouched; above it they bend smoothly towards 1.
constexpr float kLimiterKnee = 0.8f;

// The curve leaves the knee with slope 1, so there is no kink there, and the result never exceeds
// 1 in magnitude: an input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.952.
float Limit(float sample) {
    const float magnitude = std::fabs(sample);
    if (magnitude <= kLimiterKnee) {
        return sample;
    }
    const float room = 1.0f - kLimiterKnee;
    const float bent = kLimiterKnee + room * std::tanh((magnitude - kLimiterKnee) / room);
    return std::copysign(bent, sample);
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int maxVoices)
    : _sampleRate(sampleRate), _voices(static_cast<std::size_t>(maxVoices)), _music(sampleRate) {
    ENGINE_ASSERT(sampleRate > 0, "AudioMixer: the sample rate must be positive");
    ENGINE_ASSERT(maxVoices >= 1, "AudioMixer: at least one voice is needed");
}

bool AudioMixer::Start(const SoundBank::Sound& sound, const VoiceParams& params) {
    if (sound.clip.Frames() < 2) {  // nothing to play between two samples
        return false;
    }
    // This may be a voice that is still playing, so every field is overwritten below.
    Voice& voice = VoiceFor(sound);
    // Equal-power balance: the sum of both sides' power is the same at every pan.
    const float angle =
        (std::clamp(params.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float gain = std::clamp(params.gain, 0.0f, 1.0f);
    voice.sound = &sound;
    voice.position = 0.0;
    // Clip frames advanced per output frame: a 22050 Hz clip at pitch 1 in a 44100 Hz mixer steps
    // by 0.5. The 0.01 floor keeps the step above zero, as MixVoice divides by it.
    voice.step = std::max(params.pitch, 0.01f) * sound.clip.SampleRate() / _sampleRate;
    // The root of two makes a centred sound play at exactly its gain on both sides; panned fully,
    // one side gets about 1.414 times the gain and the other nothing.
    voice.left = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
    voice.right = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
    voice.started = ++_starts;
    return true;
}

void AudioMixer::StopAll() {
    for (Voice& voice : _voices) {
        voice.sound = nullptr;
    }
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const Voice& voice) { return voice.sound; }));
}

int AudioMixer::VoicesOf(const SoundBank::Sound& sound) const {
    return static_cast<int>(std::count_if(
        _voices.begin(), _voices.end(), [&](const Voice& voice) { return voice.sound == &sound; }));
}

void AudioMixer::Mix(std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    for (Voice& voice : _voices) {
        if (voice.sound != nullptr) {
            MixVoice(voice, stereo);
        }
    }
    _music.MixInto(stereo);
    for (float& sample : stereo) {
        sample = Limit(sample);
    }
}

void AudioMixer::Skip(std::size_t frames) {
    for (Voice& voice : _voices) {
        if (voice.sound == nullptr) {
            continue;
        }
        voice.position += voice.step * static_cast<double>(frames);
        // A position between the last sample and Frames() survives here; the next MixVoice adds
        // nothing for it and frees the voice.
        if (voice.position >= static_cast<double>(voice.sound->clip.Frames())) {
            voice.sound = nullptr;
        }
    }
    _music.Skip(frames);
}

AudioMixer::Voice& AudioMixer::VoiceFor(const SoundBank::Sound& sound) {
    const auto older = [](const Voice& a, const Voice& b) { return a.started < b.started; };
    // With a limit of at least 1, reaching it means some voice plays this sound, so oldest is
    // never null below.
    if (VoicesOf(sound) >= std::max(sound.spec.maxVoices, 1)) {
        Voice* oldest = nullptr;
        for (Voice& voice : _voices) {
            if (voice.sound == &sound && (oldest == nullptr || older(voice, *oldest))) {
                oldest = &voice;
            }
        }
        return *oldest;
    }
    for (Voice& voice : _voices) {
        if (voice.sound == nullptr) {
            return voice;
        }
    }
    return *std::min_element(_voices.begin(), _voices.end(), older);
}

void AudioMixer::MixVoice(Voice& voice, std::span<float> stereo) const {
    const std::vector<float>& samples = voice.sound->clip.Samples();
    const std::size_t lastIndex = samples.size() - 1;
    const auto last = static_cast<double>(lastIndex);
    const std::size_t frames = stereo.size() / 2;
    // The frames left in the clip, worked out once, so the loop itself only reads and adds.
    const double left = std::ceil((last - voice.position) / voice.step);
    const std::size_t count = left > 0.0 ? std::min(frames, static_cast<std::size_t>(left)) : 0;
    double position = voice.position;
    for (std::size_t frame = 0; frame < count; ++frame) {
        // Linear interpolation between the two samples around the read position.
        const std::size_t index = std::min(static_cast<std::size_t>(position), lastIndex - 1);
        const auto along = static_cast<float>(position - static_cast<double>(index));
        const float value = samples[index] + along * (samples[index + 1] - samples[index]);
        stereo[2 * frame] += value * voice.left;
        stereo[2 * frame + 1] += value * voice.right;
        position += voice.step;
    }
    voice.position = position;
    // The second test catches a clip that ends exactly with the buffer.
    if (count < frames || position >= last) {
        voice.sound = nullptr;
    }
}

}  // namespace engine
