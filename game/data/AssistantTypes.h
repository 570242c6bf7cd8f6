#pragma once

namespace Game::SceneData {

class ComponentRegistry;

// The assistant bots, the zones that hire them, and the assistant screen with its buttons.
void RegisterAssistantTypes(ComponentRegistry& registry);

}  // namespace Game::SceneData
