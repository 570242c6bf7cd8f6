#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace reliability {

// What the game logs as an error, once, of a person whose mover has meant to walk for a
// minute without getting anywhere (PathfindingMoveModule, timed frame by frame).
inline constexpr const char* kStuckError = "has meant to walk for";

// The game's stuck errors in a session's log file, one line each; none when the file is
// missing (a session that never opened wrote nothing).
std::vector<std::string> StuckErrorsIn(const std::filesystem::path& logFile);

}  // namespace reliability
