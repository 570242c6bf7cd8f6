#pragma once

namespace Game::SceneData {

class ComponentRegistry;

// The visitor spawner; checks that the visitor it makes can bring every pet kind the
// tutorial's steps ask for.
void RegisterSpawningTypes(ComponentRegistry& registry);

}  // namespace Game::SceneData
