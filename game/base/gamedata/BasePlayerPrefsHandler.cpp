/*
 * Keeps a handler subscribed to the registry's OnClearAll for as long as it exists, so that one
 * event runs the derived class's Clear on each handler.
 */
#include "game/base/gamedata/BasePlayerPrefsHandler.h"

#include <utility>

#include "game/base/gamedata/PlayerPrefsRegistry.h"

namespace Korvan::GameData::PPSave {

BasePlayerPrefsHandler::BasePlayerPrefsHandler(PlayerPrefsRegistry& registry,
                                               std::string playerPrefName)
    : BaseDataEditorCommand(registry), _playerPrefName(std::move(playerPrefName)) {
    _clearAllSubscription = registry.OnClearAll.Subscribe([this, life = WatchLife()] {
        if (!life.expired()) {
            Clear();
        }
    });
}

BasePlayerPrefsHandler::~BasePlayerPrefsHandler() {
    // The registry may be destroyed first; then there is no event left to unsubscribe from.
    if (PlayerPrefsRegistry* registry = Registry()) {
        registry->OnClearAll.Unsubscribe(_clearAllSubscription);
    }
}

}  // namespace Korvan::GameData::PPSave
