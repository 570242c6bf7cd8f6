#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Command { Play, PrefsDump };

// The first-launch avatar choice given on the command line.
enum class AvatarChoice { Unset, Male, Female };

// What the command line asked for.
struct AppOptions {
    // Upper bounds of the numeric flags: beyond them a run would not end in any sensible
    // time or would run out of memory, so the command line refuses them with a message.
    static constexpr double kMaxGameSeconds = 1'000'000.0;  // about eleven and a half days
    static constexpr int kMaxVisitors = 1000;
    static constexpr int kMaxAssistants = 100;

    Command command = Command::Play;
    bool headless = false;
    double gameSeconds = 30.0;        // length of a headless run, game seconds, 0 < s <= max
    std::filesystem::path saveDir;    // empty: the default save directory
    std::uint64_t seed = 1;           // seed of every random draw in the run
    std::filesystem::path logFile;    // empty: console only
    bool resetSave = false;           // move a damaged save aside and start fresh
    std::filesystem::path sceneFile;  // empty: the clinic (assets/scenes/clinic.json)
    bool autoplay = false;            // a scripted player drives the joystick
    AvatarChoice avatar = AvatarChoice::Unset;  // answers the first-launch choice screen
    std::filesystem::path reportFile;           // empty: no JSON summary
    bool realtime = false;  // a headless run paced to the wall clock instead of flat out
    // Desktop: render the frame at screenshotAt game seconds into this PNG, then exit.
    std::filesystem::path screenshotFile;  // empty: no screenshot, play until closed
    double screenshotAt = 0.0;             // game seconds >= 0
    // Stress runs: raise the visitor limits to this many people in the clinic at once and
    // hire this many assistants at start. 0 keeps what the scene and the save say.
    int visitors = 0;    // 0..kMaxVisitors
    int assistants = 0;  // 0..kMaxAssistants
    // Everything the game plays is also written to this WAV file (16-bit stereo, 44.1 kHz).
    std::filesystem::path audioWavFile;  // empty: no recording
};

// Either options to run with, or an exit code with the text to print (usage, errors, help).
struct ParseOutcome {
    std::optional<AppOptions> options;
    int exitCode = 0;
    std::string message;
};

ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace app
