#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSpec.h"

namespace engine {

// The sounds a game has made for itself, by name. The engine knows nothing of what the
// names mean; the game fills the bank at start-up and plays sounds by name.
class SoundBank {
public:
    struct Sound {
        std::string name;
        SoundClip clip;
        SoundSpec spec;
    };

    // Adds a sound, or replaces the one of the same name. Voices read clips in place, so
    // replace a sound only before it plays.
    const Sound& Add(std::string name, SoundClip clip, SoundSpec spec = {});
    // The sound of that name, or null.
    const Sound* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<Sound>>& Sounds() const { return _sounds; }

private:
    // Hashes names as views, so a lookup by view makes no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    // Owned one by one so a sound's address stays put while the bank grows.
    std::vector<std::unique_ptr<Sound>> _sounds;
    // Name to index in _sounds: sounds are played by name many times a frame.
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> _index;
};

}  // namespace engine
