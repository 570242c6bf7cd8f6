#pragma once

#include <memory>

namespace engine {
class AudioSystem;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class BoolPlayerPrefsHandler;
class PlayerPrefsRegistry;
}  // namespace Korvan::GameData::PPSave

namespace Game::Sound {

// The player's two sound switches, kept in the settings store: effects ("SoundEnable")
// and music ("MusicEnable"), both on for a fresh install. Setting one stores it at once
// and applies it to the audio system at once.
class SoundSettings {
public:
    SoundSettings(Korvan::GameData::PPSave::PlayerPrefsRegistry& registry,
                  engine::AudioSystem& audio);
    ~SoundSettings();
    SoundSettings(const SoundSettings&) = delete;
    SoundSettings& operator=(const SoundSettings&) = delete;

    bool SoundEnable() const;
    bool MusicEnable() const;
    void SoundEnable(bool enabled);
    void MusicEnable(bool enabled);

    // Puts the audio system to the stored choices.
    void Apply() const;

private:
    std::unique_ptr<Korvan::GameData::PPSave::BoolPlayerPrefsHandler> _sound;
    std::unique_ptr<Korvan::GameData::PPSave::BoolPlayerPrefsHandler> _music;
    engine::AudioSystem& _audio;
};

}  // namespace Game::Sound
