#pragma once

#include <string>

#include "game/base/gamedata/BaseGenericPlayerPrefsHandler.h"

namespace Korvan::GameData::PPSave {

// An int stored as the store's int value.
class IntPlayerPrefsHandler final : public BaseGenericPlayerPrefsHandler<int> {
public:
    IntPlayerPrefsHandler(PlayerPrefsRegistry& registry, std::string playerPrefName,
                          int defaultValue);

protected:
    int GetValue() const override;
    void SetValue(const int& value) override;
};

}  // namespace Korvan::GameData::PPSave
