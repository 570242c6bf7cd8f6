#pragma once

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "game/base/gamedata/BaseGenericPlayerPrefsHandler.h"

namespace Korvan::GameData::PPSave {

// A record stored as JSON text: an object with one member per public field, named as the
// field and written in the order the record's to_json gives them (nlohmann::ordered_json
// keeps it, so a record written field by field is stored in its declared order). Reading
// finds the members by name, in any order. The record provides to_json/from_json
// (nlohmann-json, templated on the JSON type) and CompareTo (zero for equal). Numbers keep
// nlohmann-json's forms: integer fields as integers, real fields as decimals in the shortest
// text that reads back to the same value (2.0 stays "2.0"), so a record reads back to the
// same field values.
//
// Stored text that does not decode into the record at all (not JSON, not an object) gives
// the default record and a warning naming the key; creation then writes the default back,
// as it does for an absent key. A record whose from_json keeps what it can of a damaged
// object gets a warning naming the members that did not read as stored.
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
        using Json = nlohmann::ordered_json;
        const std::string text =
            this->Store().GetString(this->PlayerPrefName(), Json(this->DefaultValue()).dump());
        const Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            return Fallback("it is not JSON");
        }
        try {
            T value = parsed.template get<T>();
            WarnOfMembersNotRead(parsed, Json(value));
            return value;
        } catch (const nlohmann::json::exception& error) {
            return Fallback(error.what());
        }
    }

    void SetValue(const T& value) override {
        this->Store().SetString(this->PlayerPrefName(), nlohmann::ordered_json(value).dump());
    }

private:
    // Names the members of the record that the stored object lacks or that did not read back
    // as stored (the record took its default for them).
    void WarnOfMembersNotRead(const nlohmann::ordered_json& stored,
                              const nlohmann::ordered_json& read) const {
        std::string members;
        for (const auto& [member, value] : read.items()) {
            const auto found = stored.find(member);
            if (found == stored.end() || *found != value) {
                members += fmt::format("{}{} ({})", members.empty() ? "" : ", ", member,
                                       found == stored.end() ? "missing" : Shown(*found));
            }
        }
        PlayerPrefsRegistry* registry = this->Registry();
        if (members.empty() || registry == nullptr) {
            return;
        }
        registry->GetLog().Warning(fmt::format(
            "PlayerPrefs key \"{}\": members of the {} record that could not be read take "
            "their defaults, the others are kept: {}",
            this->PlayerPrefName(), PlayerPrefsTypeName<T>(), members));
    }

    // A stored value as a log line shows it: its JSON, cut short when long.
    static std::string Shown(const nlohmann::ordered_json& value) {
        constexpr std::size_t kLongest = 40;
        std::string text = value.dump();
        if (text.size() > kLongest) {
            text.resize(kLongest);
            text += "...";
        }
        return text;
    }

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
