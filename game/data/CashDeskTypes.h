#pragma once

namespace Game::SceneData {

class ComponentRegistry;

// The cash desk, its money stacks and banknotes; checks that the desk has somewhere to
// stack its notes.
void RegisterCashDeskTypes(ComponentRegistry& registry);

}  // namespace Game::SceneData
