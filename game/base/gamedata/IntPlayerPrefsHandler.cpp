#include "game/base/gamedata/IntPlayerPrefsHandler.h"

#include <utility>

namespace Korvan::GameData::PPSave {

IntPlayerPrefsHandler::IntPlayerPrefsHandler(PlayerPrefsRegistry& registry,
                                             std::string playerPrefName, int defaultValue)
    : BaseGenericPlayerPrefsHandler<int>(registry, std::move(playerPrefName), defaultValue) {
    Load();
}

int IntPlayerPrefsHandler::GetValue() const {
    return Store().GetInt(PlayerPrefName(), DefaultValue());
}

void IntPlayerPrefsHandler::SetValue(const int& value) {
    Store().SetInt(PlayerPrefName(), value);
}

}  // namespace Korvan::GameData::PPSave
