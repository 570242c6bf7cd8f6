/*
 * Stores sounds in a list, with an index from name to slot.
 */
#include "engine/audio/SoundBank.h"

#include <utility>

namespace engine {

const SoundBank::Sound& SoundBank::Add(std::string name, SoundClip clip, SoundSpec spec) {
    if (auto found = _index.find(name); found != _index.end()) {
        // Overwriting in place keeps the address, so pointers from Find still point to this sound.
        Sound& sound = *_sounds[found->second];
        sound.clip = std::move(clip);
        sound.spec = spec;
        return sound;
    }
    // Must come before the push: `name` is moved from there, and size() is still the new slot.
    _index.emplace(name, _sounds.size());
    _sounds.push_back(std::make_unique<Sound>(Sound{std::move(name), std::move(clip), spec}));
    return *_sounds.back();
}

const SoundBank::Sound* SoundBank::Find(std::string_view name) const {
    const auto found = _index.find(name);
    return found == _index.end() ? nullptr : _sounds[found->second].get();
}

}  // namespace engine
