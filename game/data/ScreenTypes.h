#pragma once

namespace Game::SceneData {

class ComponentRegistry;

// The canvas screens (the canvas root, the avatar choice, settings with the vibration
// switch, the leaderboard, the cut-out overlay) and the camera framing.
void RegisterScreenTypes(ComponentRegistry& registry);

}  // namespace Game::SceneData
