#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/MusicChannel.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/VoiceParams.h"

namespace engine {

// Mixes the playing sounds into stereo frames: a fixed pool of effect voices, each a clip
// read at its own speed (pitch) with its own gain and balance, plus the music channel.
// The pool is sized once; when it is full a new sound takes the oldest voice, and a sound
// already at its own voice limit takes its oldest voice. The sum passes a soft limiter, so
// no output sample ever goes beyond -1..1 however many voices add up.
class AudioMixer {
public:
    // maxVoices >= 1 effect voices at sampleRate frames per second.
    explicit AudioMixer(int sampleRate = 44100, int maxVoices = 16);

    // Starts the sound; its clip must outlive the voice. Always starts one (taking a voice
    // from an older sound when needed); a clip of fewer than two samples starts none and
    // gives false.
    bool Start(const SoundBank::Sound& sound, const VoiceParams& params);
    // Silences every effect voice at once (the music goes on).
    void StopAll();

    int ActiveVoices() const;
    int VoicesOf(const SoundBank::Sound& sound) const;
    int MaxVoices() const { return static_cast<int>(_voices.size()); }
    int SampleRate() const { return _sampleRate; }
    MusicChannel& Music() { return _music; }
    const MusicChannel& Music() const { return _music; }

    // Writes the next stereo.size() / 2 frames (left, right, left, ...) over `stereo`.
    void Mix(std::span<float> stereo);
    // Moves every voice on by `frames` without making samples.
    void Skip(std::size_t frames);

private:
    struct Voice {
        const SoundBank::Sound* sound = nullptr;  // null: the voice is free
        double position = 0.0;                    // in the clip's samples
        double step = 1.0;                        // clip samples per output frame
        float left = 0.0f;
        float right = 0.0f;
        std::uint64_t started = 0;  // start order: lower is older
    };

    Voice& VoiceFor(const SoundBank::Sound& sound);
    void MixVoice(Voice& voice, std::span<float> stereo) const;

    int _sampleRate;
    std::vector<Voice> _voices;
    std::uint64_t _starts = 0;
    MusicChannel _music;
};

}  // namespace engine
