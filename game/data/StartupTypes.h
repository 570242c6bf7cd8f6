#pragma once

namespace Game::SceneData {

class ComponentRegistry;

// The scene's start-up component.
void RegisterStartupTypes(ComponentRegistry& registry);

}  // namespace Game::SceneData
