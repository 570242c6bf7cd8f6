#pragma once

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "game/base/gamedata/BaseGenericPlayerPrefsHandler.h"

namespace Korvan::GameData::PPSave {

// A record stored as JSON text: an object with one member per public field, named as the
// field. The record provides to_json/from_json (nlohmann-json) and CompareTo (zero for
// equal). Numbers keep nlohmann-json's forms: integer fields as integers, real fields as
// decimals in the shortest text that reads back to the same value (2.0 stays "2.0"), so a
// record reads back to the same field values.
//
// Stored text that does not decode into the record (not JSON, a member missing or of the
// wrong kind) gives the default record and a warning naming the key; creation then writes
// the default back, as it does for an absent key.
template <StoredRecord T>
class PPGenericStorage final : public BaseGenericPlayerPrefsHandler<T> {
public:
    PPGenericStorage(PlayerPrefsRegistry& registry, std::string playerPrefName, T defaultValue)
        : BaseGenericPlayerPrefsHandler<T>(registry, std::move(playerPrefName),
                                           std::move(defaultValue)) {
        this->Load();
    }

    // The record in memory, to change fields in place. Such changes are not compared,
    // written, passed to other handlers or logged: call Save() to write them.
    T& EditValue() { return this->LastValue(); }

protected:
    T GetValue() const override {
        const std::string text = this->Store().GetString(
            this->PlayerPrefName(), nlohmann::json(this->DefaultValue()).dump());
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            return Fallback("it is not JSON");
        }
        try {
            return parsed.template get<T>();
        } catch (const nlohmann::json::exception& error) {
            return Fallback(error.what());
        }
    }

    void SetValue(const T& value) override {
        this->Store().SetString(this->PlayerPrefName(), nlohmann::json(value).dump());
    }

private:
    T Fallback(std::string_view reason) const {
        if (PlayerPrefsRegistry* registry = this->Registry()) {
            registry->GetLog().Warning(fmt::format(
                "PlayerPrefs key \"{}\" holds text that does not decode as {} ({}); using the "
                "default record",
                this->PlayerPrefName(), PlayerPrefsTypeName<T>(), reason));
        }
        return this->DefaultValue();
    }
};

}  // namespace Korvan::GameData::PPSave
