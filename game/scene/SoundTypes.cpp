/*
 * Registers the sound listener, which takes no settings, and the sound switches, whose three
 * fields are bound from the scene by name; none of those fields is marked as required here.
 */
#include "game/scene/SoundTypes.h"

#include "engine/ui/UiButton.h"
#include "game/scene/ComponentRegistry.h"
#include "game/sound/ClinicSoundListener.h"
#include "game/sound/SoundSwitches.h"
#include "game/ui/screens/ToggleUIController.h"

namespace Game::SceneData {

using Game::Sound::ClinicSoundListener;
using Game::Sound::SoundSwitches;

void RegisterSoundTypes(ComponentRegistry& registry) {
    registry.Add<ClinicSoundListener>("ClinicSoundListener");
    registry.Add<SoundSwitches>("SoundSwitches")
        .Settings({
            Field("soundEnable", &SoundSwitches::soundEnable),
            Field("musicEnable", &SoundSwitches::musicEnable),
            Field("openButton", &SoundSwitches::openButton),
        });
}

}  // namespace Game::SceneData
