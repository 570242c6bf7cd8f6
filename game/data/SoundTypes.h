#pragma once

namespace Game::SceneData {

class ComponentRegistry;

// The clinic's sound: the listener that plays the game's events, and the sound and music
// switches of the settings panel.
void RegisterSoundTypes(ComponentRegistry& registry);

}  // namespace Game::SceneData
