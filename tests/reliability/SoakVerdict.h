#pragma once

#include <filesystem>
#include <string>

namespace reliability {

class ClinicWatch;

// The checks every soak ends with, as test failures that say what went wrong.

// Fails with each fault the watch found, one per line.
void ExpectNoWatchFaults(const ClinicWatch& watch);

// Fails when the game's own rule logged anyone stuck on a walk (timed frame by frame),
// naming the first. Read once the session is closed and its log complete.
void ExpectNobodyStuck(const std::filesystem::path& logFile);

// Keeps a failed soak's save and log for a look, saying where; removes a passed one's.
void KeepIfFailed(const std::filesystem::path& dir, const std::string& soakName);

}  // namespace reliability
