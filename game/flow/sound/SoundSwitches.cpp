/*
 * Connects two toggles and the panel's open button to the stored sound settings. A press runs
 * through its binding to SetSound or SetMusic, which stores and applies the choice and then
 * refreshes both toggles from the store. The settings object is made on first use, so these calls
 * do not depend on Start.
 */
#include "game/flow/sound/SoundSwitches.h"

#include "engine/audio/AudioSystem.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Handle.h"
#include "engine/object/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiToggle.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/flow/screens/ToggleUIController.h"
#include "game/flow/sound/SoundSettings.h"

namespace Game::Sound {

SoundSwitches::SoundSwitches() = default;
SoundSwitches::SoundSwitches(const SoundSwitches& other) = default;
SoundSwitches::~SoundSwitches() = default;

void SoundSwitches::Start() {
    const engine::Handle<SoundSwitches> self = engine::MakeHandle(*this);
    // Cleared first, so running Start again does not leave a control bound twice.
    _bindings->Clear();
    _bindings->Bind(openButton, [self] {
        if (self) {
            self->Refresh();
        }
    });
    if (soundEnable != nullptr) {
        _bindings->Bind(soundEnable->handledToggle, [self](bool enabled) {
            if (self) {
                self->SetSound(enabled);
            }
        });
    }
    if (musicEnable != nullptr) {
        _bindings->Bind(musicEnable->handledToggle, [self](bool enabled) {
            if (self) {
                self->SetMusic(enabled);
            }
        });
    }
    Refresh();
}

void SoundSwitches::OnEnable() {
    // Before the settings exist there is nothing to refresh from here; Start ends with its own
    // Refresh.
    if (*_settings) {
        Refresh();
    }
}

void SoundSwitches::OnDestroy() {
    _bindings->Clear();
}

// Points a clone's controls at the copies made with it, where the map has them, so it does not
// drive the original's panel.
void SoundSwitches::RemapReferences(const engine::CloneMap& map) {
    map.Remap(soundEnable);
    map.Remap(musicEnable);
    map.Remap(openButton);
}

void SoundSwitches::SetSound(bool enabled) {
    Settings().SoundEnable(enabled);
    // Needed when the choice comes from a caller other than the toggle, which would otherwise
    // still show the old state.
    Refresh();
}

void SoundSwitches::SetMusic(bool enabled) {
    Settings().MusicEnable(enabled);
    Refresh();
}

void SoundSwitches::Refresh() {
    if (soundEnable != nullptr) {
        soundEnable->SetOn(Settings().SoundEnable());
    }
    if (musicEnable != nullptr) {
        musicEnable->SetOn(Settings().MusicEnable());
    }
}

// Makes this object's own SoundSettings on the first call and keeps it; later calls return the
// same one.
SoundSettings& SoundSwitches::Settings() {
    if (!*_settings) {
        engine::Scene& scene = GetScene();
        *_settings = std::make_unique<SoundSettings>(
            scene.GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>(),
            scene.GetModule<engine::AudioSystem>());
    }
    return **_settings;
}

}  // namespace Game::Sound
