#pragma once

#include <cstdint>
#include <span>

namespace fuzzing {

// Writes bytes as the save file (prefs.sqlite, without a journal) and opens the settings
// store on it. A file that is refused must be left byte for byte as it was; a file that opens
// must give every key's value, take a write, and open again afterwards with that write in it.
// Works in a folder of its own under the temporary directory (TMPDIR; a tmpfs keeps it fast).
void OpenSaveFileInput(std::span<const std::uint8_t> input);

}  // namespace fuzzing
