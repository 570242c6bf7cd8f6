#pragma once

#include <string>
#include <vector>

namespace engine {
class SoundBank;
}  // namespace engine

namespace Game::Sound {

// The clinic's music, made in code: a light loop of two-bar segments over a few chord
// progressions, each with its own melody, that the music channel strings together in a
// varied order (so ten minutes of it never repeat one long loop). Quiet, with soft
// waveforms, so the effects stay on top.
class ClinicMusic {
public:
    // Loudness of the music against the effects, 0..1.
    static constexpr float kVolume = 0.22f;

    // Adds the segments to the bank, each made the first time its samples are read, and
    // returns their names in order.
    static std::vector<std::string> Load(engine::SoundBank& bank, int sampleRate);
};

}  // namespace Game::Sound
