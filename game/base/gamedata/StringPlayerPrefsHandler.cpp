/*
 * Supplies the text-specific steps of the shared handler logic: the read hands the store the
 * default as its fallback, and the write passes the text on unchanged, with no encoding step.
 */
#include "game/base/gamedata/StringPlayerPrefsHandler.h"

#include <utility>

namespace Korvan::GameData::PPSave {

StringPlayerPrefsHandler::StringPlayerPrefsHandler(PlayerPrefsRegistry& registry,
                                                   std::string playerPrefName,
                                                   std::string defaultValue)
    : BaseGenericPlayerPrefsHandler<std::string>(registry, std::move(playerPrefName),
                                                 std::move(defaultValue)) {
    // Virtual calls made from the base constructor would not reach this class's overrides, so
    // loading waits until the base is built.
    Load();
}

std::string StringPlayerPrefsHandler::GetValue() const {
    return Store().GetString(PlayerPrefName(), DefaultValue());
}

void StringPlayerPrefsHandler::SetValue(const std::string& value) {
    Store().SetString(PlayerPrefName(), value);
}

}  // namespace Korvan::GameData::PPSave
