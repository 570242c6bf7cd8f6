/*
 * Ties two stored flags to the audio system. A setter writes its flag and then pushes both to the
 * audio system through Apply. Constructing the object leaves the audio untouched, so the owner
 * calls Apply itself when the stored choices should take effect at start.
 */
#include "game/flow/sound/SoundSettings.h"

#include "engine/audio/AudioSystem.h"
#include "game/base/gamedata/BoolPlayerPrefsHandler.h"
#include "game/base/gamedata/StoredKeys.h"

namespace Game::Sound {

namespace {

constexpr const char* kSoundEnableKey = Korvan::GameData::PPSave::StoredKeys::kSoundEnable;
constexpr const char* kMusicEnableKey = Korvan::GameData::PPSave::StoredKeys::kMusicEnable;

}  // namespace

using Korvan::GameData::PPSave::BoolPlayerPrefsHandler;

SoundSettings::SoundSettings(Korvan::GameData::PPSave::PlayerPrefsRegistry& registry,
                             engine::AudioSystem& audio)
    : _sound(std::make_unique<BoolPlayerPrefsHandler>(registry, kSoundEnableKey, true)),
      _music(std::make_unique<BoolPlayerPrefsHandler>(registry, kMusicEnableKey, true)),
      _audio(audio) {}

// Defined here because the unique_ptr members need the complete BoolPlayerPrefsHandler to delete
// it.
SoundSettings::~SoundSettings() = default;

bool SoundSettings::SoundEnable() const {
    return _sound->Value();
}

bool SoundSettings::MusicEnable() const {
    return _music->Value();
}

void SoundSettings::SoundEnable(bool enabled) {
    _sound->Value(enabled);
    Apply();
}

void SoundSettings::MusicEnable(bool enabled) {
    _music->Value(enabled);
    Apply();
}

// Reads both flags from their handlers, so it can be repeated at will: an unchanged flag is just
// set to the same value again.
void SoundSettings::Apply() const {
    _audio.SetEffectsEnabled(_sound->Value());
    _audio.SetMusicEnabled(_music->Value());
}

}  // namespace Game::Sound
