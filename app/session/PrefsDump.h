#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// Prints every key stored in the save directory with its type and value as one JSON object,
// keys sorted. Returns the process exit code: 0, or 1 with a message on `err` when the save
// cannot be read. An absent save prints an empty object; nothing is ever written.
int DumpPrefs(const std::filesystem::path& saveDir, std::ostream& out, std::ostream& err);

}  // namespace app
