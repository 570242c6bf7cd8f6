#pragma once

#include "game/clinic/player/MoveCCModule.h"
#include "game/data/Fields.h"
#include "game/data/SceneTraits.h"

namespace Game::SceneData {

class ComponentRegistry;

// The player character and its zone triggers. Its joystick is the scene's Joystick module,
// which the loader gives it (a module is no object a file could name).
void RegisterPlayerTypes(ComponentRegistry& registry);

template <>
struct RecordFields<MoveCCModule> {
    static const Fields<MoveCCModule>& Get();
};

}  // namespace Game::SceneData
