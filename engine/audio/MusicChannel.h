#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/math/Random.h"

namespace engine {

// The music: a set of segments (a few bars each) played one after another in a varied
// order, never the same segment twice in a row, with a fade in and out. It has a single
// voice of its own, beside the effect voices.
class MusicChannel {
public:
    explicit MusicChannel(int sampleRate = 44100);

    // The segments to choose from (mono, at the channel's rate; they must outlive the
    // channel's use of them) and the seed of the order they come in.
    void SetSegments(std::vector<const SoundClip*> segments, std::uint64_t seed);
    // Works out the samples of every segment made on first read now, ahead of the first
    // mix, so an output that plays them does not wait for a segment in the middle of a frame.
    void MakeSegments() const;
    // Loudness of the music at full fade, 0..1.
    void SetVolume(float volume) { _volume = volume; }
    float Volume() const { return _volume; }

    // Starts (or keeps) playing and fades up to full over fadeSeconds (0: at once).
    void Play(float fadeSeconds);
    // Fades to silence over fadeSeconds (0: at once), then stops and forgets its place.
    void Stop(float fadeSeconds);
    // Sounding or fading: the music holds a voice.
    bool IsPlaying() const { return _playing; }
    // The fade's current level, 0..1.
    float Fade() const { return _fade; }

    // Adds `frames` stereo frames of music to `stereo` (2 floats a frame).
    void MixInto(std::span<float> stereo);
    // Moves on by `frames` without making samples.
    void Skip(std::size_t frames);

private:
    void StartFade(float target, float seconds);
    // The fade's level for the next frame, stopping the music when a fade out ends.
    float StepFade();
    // One frame on, into the next segment at the end of this one.
    void Advance();
    void NextSegment();

    int _sampleRate;
    Random _order;
    std::vector<const SoundClip*> _segments;
    std::size_t _segment = 0;
    std::size_t _position = 0;
    bool _playing = false;
    float _volume = 0.3f;
    float _fade = 0.0f;
    float _fadeTarget = 0.0f;
    float _fadeStep = 0.0f;  // change of the fade per frame, >= 0
};

}  // namespace engine
