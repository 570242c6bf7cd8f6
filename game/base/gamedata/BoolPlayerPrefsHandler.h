#pragma once

#include <string>

#include "game/base/gamedata/BaseGenericPlayerPrefsHandler.h"

namespace Korvan::GameData::PPSave {

// A bool stored as the store's int: 1 for true, 0 for false. Only a stored 1 reads as
// true, so any other number (a 2 written by other means) reads as false.
class BoolPlayerPrefsHandler final : public BaseGenericPlayerPrefsHandler<bool> {
public:
    BoolPlayerPrefsHandler(PlayerPrefsRegistry& registry, std::string playerPrefName,
                           bool defaultValue);

protected:
    bool GetValue() const override;
    void SetValue(const bool& value) override;
};

}  // namespace Korvan::GameData::PPSave
