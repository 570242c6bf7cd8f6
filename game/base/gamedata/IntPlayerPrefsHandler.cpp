/*
 * Supplies the int reads and writes the generic handler calls, plus a range check that corrects a
 * bad stored value through the ordinary setter.
 */
#include "game/base/gamedata/IntPlayerPrefsHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"

namespace Korvan::GameData::PPSave {

IntPlayerPrefsHandler::IntPlayerPrefsHandler(PlayerPrefsRegistry& registry,
                                             std::string playerPrefName, int defaultValue)
    : BaseGenericPlayerPrefsHandler<int>(registry, std::move(playerPrefName), defaultValue) {
    Load();
}

bool IntPlayerPrefsHandler::ClampStored(int minimum, int maximum) {
    // std::clamp needs minimum <= maximum. With 12 stored and a range of 0..9, clamped is 9.
    const int clamped = std::clamp(Value(), minimum, maximum);
    if (clamped == Value()) {
        return false;
    }
    // Logged before the assignment below, while Value() still returns the out-of-range number.
    if (PlayerPrefsRegistry* registry = Registry()) {
        registry->GetLog().Warning(fmt::format(
            "the stored \"{}\" is {}, outside {}..{}, where it means something; it is taken as {}",
            PlayerPrefName(), Value(), minimum, maximum, clamped));
    }
    // Going through the setter also updates other handlers of this key, and writes to the store if
    // AutoSave is on.
    Value(clamped);
    return true;
}

int IntPlayerPrefsHandler::GetValue() const {
    return Store().GetInt(PlayerPrefName(), DefaultValue());
}

void IntPlayerPrefsHandler::SetValue(const int& value) {
    Store().SetInt(PlayerPrefName(), value);
}

}  // namespace Korvan::GameData::PPSave
