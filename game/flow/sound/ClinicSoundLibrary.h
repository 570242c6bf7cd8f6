#pragma once

#include <span>
#include <string_view>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSpec.h"

namespace engine {
class SoundBank;
}  // namespace engine

namespace Game::Sound {

// The clinic's effects, made in code from a few tones each (no recorded sounds): short
// and bright, so a busy clinic stays clear. Load puts every one into the bank.
class ClinicSoundLibrary {
public:
    struct Recipe {
        std::string_view name;
        // The longest the sound may be, seconds: effects must never drag on.
        float maxSeconds;
        engine::SoundSpec spec;
        engine::SoundClip (*make)(int sampleRate);
    };

    static std::span<const Recipe> Recipes();
    // Makes every recipe's sound and adds it to the bank under its name.
    static void Load(engine::SoundBank& bank, int sampleRate);
};

}  // namespace Game::Sound
