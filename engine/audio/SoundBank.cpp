#include "engine/audio/SoundBank.h"

#include <utility>

namespace engine {

const SoundBank::Sound& SoundBank::Add(std::string name, SoundClip clip, SoundSpec spec) {
    for (auto& sound : _sounds) {
        if (sound->name == name) {
            sound->clip = std::move(clip);
            sound->spec = spec;
            return *sound;
        }
    }
    _sounds.push_back(std::make_unique<Sound>(Sound{std::move(name), std::move(clip), spec}));
    return *_sounds.back();
}

const SoundBank::Sound* SoundBank::Find(std::string_view name) const {
    for (const auto& sound : _sounds) {
        if (sound->name == name) {
            return sound.get();
        }
    }
    return nullptr;
}

}  // namespace engine
