/*
 * Keeps references to the scene's store and log, not copies, so both must outlive the registry.
 */
#include "game/base/gamedata/PlayerPrefsRegistry.h"

#include "engine/object/Scene.h"

namespace Korvan::GameData::PPSave {

PlayerPrefsRegistry::PlayerPrefsRegistry(engine::Scene& scene)
    : engine::SceneModule(scene), _store(scene.GetStore()), _log(scene.GetLog()) {}

}  // namespace Korvan::GameData::PPSave
