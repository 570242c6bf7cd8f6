/*
 * Maps a bool onto the store's int for the base class, which decides when to read and write.
 */
#include "game/base/gamedata/BoolPlayerPrefsHandler.h"

#include <utility>

namespace Korvan::GameData::PPSave {

BoolPlayerPrefsHandler::BoolPlayerPrefsHandler(PlayerPrefsRegistry& registry,
                                               std::string playerPrefName, bool defaultValue)
    : BaseGenericPlayerPrefsHandler<bool>(registry, std::move(playerPrefName), defaultValue) {
    // Load also normalizes the store: a stored 2 reads as false and is written back as 0.
    Load();
}

bool BoolPlayerPrefsHandler::GetValue() const {
    return Store().GetInt(PlayerPrefName(), DefaultValue() ? 1 : 0) == 1;
}

void BoolPlayerPrefsHandler::SetValue(const bool& value) {
    Store().SetInt(PlayerPrefName(), value ? 1 : 0);
}

}  // namespace Korvan::GameData::PPSave
