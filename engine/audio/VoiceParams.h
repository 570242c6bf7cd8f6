#pragma once

namespace engine {

// How one start of a sound plays.
struct VoiceParams {
    // Loudness, 0..1 (the sound's own gain already applied).
    float gain = 1.0f;
    // Playback speed and pitch together: 1 as made, 2 an octave up; > 0.
    float pitch = 1.0f;
    // Balance, -1 (left) .. 1 (right).
    float pan = 0.0f;
};

}  // namespace engine
