/*
 * Gates the derived class's BaseOnSaveData: Save runs it only while the registry lives and its
 * CanSaveData is set, and otherwise silently does nothing.
 */
#include "game/base/gamedata/BaseDataEditorCommand.h"

#include "game/base/gamedata/PlayerPrefsRegistry.h"

namespace Korvan::GameData::PPSave {

BaseDataEditorCommand::BaseDataEditorCommand(PlayerPrefsRegistry& registry)
    : _registry(registry), _registryLife(registry.WatchLife()) {}

void BaseDataEditorCommand::Save() {
    if (const PlayerPrefsRegistry* registry = Registry(); registry && registry->CanSaveData) {
        BaseOnSaveData();
    }
}

}  // namespace Korvan::GameData::PPSave
