/*
 * Compares a stored value's type with the one its key calls for and words any mismatch as a clause
 * beginning with "is", to follow a subject the caller supplies.
 */
#include "app/session/StoredValueRules.h"

#include <fmt/format.h>

#include "game/flow/startup/GameManager.h"
#include "game/services/analytics/AnalyticsTimerService.h"

namespace app {
namespace {

std::string_view TypeName(engine::StoredType type) {
    switch (type) {
        case engine::StoredType::Int:
            return "a whole number";
        case engine::StoredType::Float:
            return "a real number";
        case engine::StoredType::Text:
            return "a text";
    }
    return "unknown";
}

}  // namespace

std::string CheckStoredValue(std::string_view key, const engine::StoredValue& value) {
    // Keys match exactly, and one not listed here counts as Int, so a new text key must be added
    // or its values are reported as damaged.
    const bool text = key == GameManager::kRegDataKey ||
                      key == Korvan::Analytics::AnalyticsTimerService::kRecordKey;
    const engine::StoredType expected = text ? engine::StoredType::Text : engine::StoredType::Int;
    if (value.Type() == expected) {
        return {};
    }
    return fmt::format("is {}, where the game keeps {}; the save was edited or damaged",
                       TypeName(value.Type()), TypeName(expected));
}

}  // namespace app
