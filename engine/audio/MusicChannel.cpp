/*
 * Plays borrowed clips one after another as mono music, adding the same value to left and right,
 * one clip sample per output frame. Play and Stop set a fade target, and the level moves towards
 * it only as MixInto or Skip uses up frames. Those two must move position, fade and segment order
 * alike, so music keeps the same timing whether or not samples are made.
 */
#include "engine/audio/MusicChannel.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

MusicChannel::MusicChannel(int sampleRate) : _sampleRate(sampleRate) {}

void MusicChannel::SetSegments(std::vector<const SoundClip*> segments, std::uint64_t seed) {
    for (const SoundClip* segment : segments) {
        ENGINE_ASSERT(
            segment != nullptr && !segment->Empty() && segment->SampleRate() == _sampleRate,
            "MusicChannel::SetSegments: every segment must hold samples made at "
            "the channel's sample rate (music is not resampled)");
    }
    _segments = std::move(segments);
    _order.SetSeed(seed);
    // The old index and position may lie beyond the new segments. An empty list must also stop
    // playback, because mixing reads the current segment unchecked.
    _segment = 0;
    _position = 0;
    if (_segments.empty()) {
        Stop(0.0f);
    }
}

void MusicChannel::MakeSegments() const {
    for (const SoundClip* segment : _segments) {
        (void)segment->Samples();
    }
}

void MusicChannel::Play(float fadeSeconds) {
    if (_segments.empty()) {
        return;
    }
    // Music that is still fading out keeps its place and level and simply turns back up; only
    // stopped music begins again at the first segment.
    if (!_playing) {
        _playing = true;
        _fade = 0.0f;
        _position = 0;
        _segment = 0;
    }
    StartFade(1.0f, fadeSeconds);
}

void MusicChannel::Stop(float fadeSeconds) {
    if (!_playing) {
        return;
    }
    StartFade(0.0f, fadeSeconds);
    if (fadeSeconds <= 0.0f) {
        _playing = false;
    }
}

void MusicChannel::MixInto(std::span<float> stereo) {
    const std::size_t frames = stereo.size() / 2;
    // StepFade can end the music partway through, and the remaining frames are then left as they
    // were.
    for (std::size_t frame = 0; frame < frames && _playing; ++frame) {
        const float value = _segments[_segment]->Samples()[_position] * _volume * StepFade();
        stereo[2 * frame] += value;
        stereo[2 * frame + 1] += value;
        Advance();
    }
}

void MusicChannel::Skip(std::size_t frames) {
    while (frames > 0 && _playing) {
        const bool steady = _fade == _fadeTarget && _fadeTarget != 0.0f;
        if (!steady) {
            // A fade moves sample by sample, and a fade out ends the music where it ends.
            StepFade();
            Advance();
            --frames;
            continue;
        }
        // At a steady level nothing but the position moves: jump to the end of the span or of
        // the segment, whichever comes first (a headless run skips every frame).
        const std::size_t left = _segments[_segment]->Frames() - _position;
        // With 100 frames left in the segment and 250 to skip, this moves 100, picks the next
        // segment, then carries on with 150.
        const std::size_t step = std::min(left, frames);
        _position += step;
        frames -= step;
        if (_position >= _segments[_segment]->Frames()) {
            NextSegment();
        }
    }
}

void MusicChannel::Advance() {
    if (++_position >= _segments[_segment]->Frames()) {
        NextSegment();
    }
}

void MusicChannel::StartFade(float target, float seconds) {
    _fadeTarget = target;
    if (seconds <= 0.0f) {
        _fade = target;
        _fadeStep = 0.0f;
        return;
    }
    // The step is sized for the whole way from 0 to 1, so a fade that begins at half level takes
    // half of `seconds`.
    _fadeStep = 1.0f / (seconds * static_cast<float>(_sampleRate));
}

float MusicChannel::StepFade() {
    // Returns the level from before the step, so a fade in from silence starts with a frame at 0.
    const float level = _fade;
    if (_fade < _fadeTarget) {
        _fade = std::min(_fade + _fadeStep, _fadeTarget);
    } else if (_fade > _fadeTarget) {
        _fade = std::max(_fade - _fadeStep, _fadeTarget);
    } else if (_fadeTarget == 0.0f) {
        _playing = false;
        _position = 0;
    }
    return level;
}

void MusicChannel::NextSegment() {
    _position = 0;
    if (_segments.size() < 2) {
        return;
    }
    // Any segment but the one just heard.
    const int count = static_cast<int>(_segments.size());
    // Offsets from 1 to count - 1 cannot lead back to the same segment: of 4, segment 2 plus 3
    // gives 1. An offset equal to count would, so this relies on Range leaving out its upper
    // bound.
    const int offset = _order.Range(1, count);
    _segment = (_segment + static_cast<std::size_t>(offset)) % _segments.size();
}

}  // namespace engine
