#pragma once

#include <string>
#include <string_view>

#include "engine/store/SettingsStore.h"

namespace app {

// The clinic keeps two texts (the first-launch date and the play-time record) and every other
// value as a whole number, the scene's own keys included; nothing is stored as a real. A value
// of another type than its key's can only come from a damaged or edited save, and the game
// refuses such a save untouched rather than guess: reading it as the default would overwrite
// the player's value at the first write. Returns what is wrong with the value, or empty.
std::string CheckStoredValue(std::string_view key, const engine::StoredValue& value);

}  // namespace app
