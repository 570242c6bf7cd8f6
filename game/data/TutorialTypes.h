#pragma once

#include "game/data/Fields.h"
#include "game/flow/tutorial/BaseTutorialStep.h"

namespace Game::SceneData {

class ComponentRegistry;

// The tutorial: its runner, the seven step kinds, the guide arrow and the screen pointer,
// with the checks that the runner's list can run.
void RegisterTutorialTypes(ComponentRegistry& registry);

// What every step kind shares: its name, delay, marker, object lists and spawn settings.
Fields<BaseTutorialStep> BaseTutorialStepFields();

}  // namespace Game::SceneData
