#pragma once

namespace Game::SceneData {

class ComponentRegistry;

// The analytics fan-out with its senders, the Facebook activation, the session timer and
// the attribution sender.
void RegisterAnalyticsTypes(ComponentRegistry& registry);

}  // namespace Game::SceneData
