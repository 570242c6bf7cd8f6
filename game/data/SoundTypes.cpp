/*
 * Registers the sound components with the registry, so that scene files can place them by type
 * name and wire up the switches.
 */
#include "game/data/SoundTypes.h"

#include "engine/ui/UiButton.h"
#include "game/data/ComponentRegistry.h"
#include "game/flow/screens/ToggleUIController.h"
#include "game/flow/sound/ClinicSoundListener.h"
#include "game/flow/sound/SoundSwitches.h"

namespace Game::SceneData {

using Game::Sound::ClinicSoundListener;
using Game::Sound::SoundSwitches;

void RegisterSoundTypes(ComponentRegistry& registry) {
    // Has no settings of its own to fill from a file.
    registry.Add<ClinicSoundListener>("ClinicSoundListener");
    // All three are optional, so a panel lacking a switch still loads.
    registry.Add<SoundSwitches>("SoundSwitches")
        .Settings({
            Field("soundEnable", &SoundSwitches::soundEnable),
            Field("musicEnable", &SoundSwitches::musicEnable),
            Field("openButton", &SoundSwitches::openButton),
        });
}

}  // namespace Game::SceneData
