#pragma once

#include <string>

#include "game/base/gamedata/BaseGenericPlayerPrefsHandler.h"

namespace Korvan::GameData::PPSave {

// An int stored as the store's int value.
class IntPlayerPrefsHandler final : public BaseGenericPlayerPrefsHandler<int> {
public:
    IntPlayerPrefsHandler(PlayerPrefsRegistry& registry, std::string playerPrefName,
                          int defaultValue);

    // For owners right after creation: a stored value outside minimum..maximum, which only a
    // damaged or edited save holds, is taken as the nearer bound (and written back), with one
    // warning in the log naming the key. Returns whether the value was outside.
    bool ClampStored(int minimum, int maximum);

protected:
    int GetValue() const override;
    void SetValue(const int& value) override;
};

}  // namespace Korvan::GameData::PPSave
