#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Command { Play, PrefsDump };

// What the command line asked for.
struct AppOptions {
    Command command = Command::Play;
    bool headless = false;
    double gameSeconds = 30.0;      // length of a headless run, game seconds > 0
    std::filesystem::path saveDir;  // empty: the default save directory
    std::uint64_t seed = 1;         // seed of every random draw in the run
    std::filesystem::path logFile;  // empty: console only
    bool resetSave = false;         // move a damaged save aside and start fresh
};

// Either options to run with, or an exit code with the text to print (usage, errors, help).
struct ParseOutcome {
    std::optional<AppOptions> options;
    int exitCode = 0;
    std::string message;
};

ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace app
