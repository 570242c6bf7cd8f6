/*
 * Declares the handler for plain text values; the store access sits in two protected overrides
 * that the base class can call, and a new handler loads its value during construction.
 */
#pragma once

#include <string>

#include "game/base/gamedata/BaseGenericPlayerPrefsHandler.h"

namespace Korvan::GameData::PPSave {

// Text stored as the store's text value.
class StringPlayerPrefsHandler final : public BaseGenericPlayerPrefsHandler<std::string> {
public:
    StringPlayerPrefsHandler(PlayerPrefsRegistry& registry, std::string playerPrefName,
                             std::string defaultValue);

protected:
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

}  // namespace Korvan::GameData::PPSave
