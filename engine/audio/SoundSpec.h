#pragma once

namespace engine {

// How a named sound plays: every start of it gets these settings.
struct SoundSpec {
    // Loudness of the sound against the others, 0..1.
    float gain = 1.0f;
    // Each start picks a pitch up to this many semitones above or below the clip's own
    // (0: always the same), so a repeated sound does not drone.
    float pitchSemitones = 0.0f;
    // The most starts of this sound that sound at once, >= 1: a further start replaces
    // the oldest, so a burst stays a handful of voices instead of a wall of noise.
    int maxVoices = 3;
    // Whether its loudness and balance follow where it happens (PlayAt).
    bool positional = true;
};

}  // namespace engine
