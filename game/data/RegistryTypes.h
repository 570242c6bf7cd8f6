#pragma once

namespace Game::SceneData {

class ComponentRegistry;

// The zone registry.
void RegisterRegistryTypes(ComponentRegistry& registry);

}  // namespace Game::SceneData
