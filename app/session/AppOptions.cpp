/*
 * Turns the command line into an AppOptions, or into a message with an exit code. The numeric
 * flags with special limits carry validators that judge the raw text before CLI11 converts it, so
 * a refused value gets a message written here. Once parsing has succeeded, the rule that ties two
 * flags together is checked, and last the command is chosen.
 */
#include "app/session/AppOptions.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>

namespace app {
namespace {

// The whole text as a finite decimal number. strtod rather than std::from_chars: the
// browser's standard library has no floating-point from_chars. The game never changes the
// C locale, so the decimal point is always '.'.
std::optional<double> ParseFiniteNumber(const std::string& text) {
    // strtod skips leading blanks, so " 5" would pass without this test. Empty text would pass as
    // 0, because the stop pointer would equal the end of the text.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        return std::nullopt;
    }
    char* stop = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &stop);
    // Each test catches its own kind of text: ERANGE an overflow such as "1e999", the stop pointer
    // a tail as in "12x", and isfinite the words "inf" and "nan", which strtod accepts.
    if (errno == ERANGE || stop != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// CLI11's own range messages print the bounds of a double in full; these say what a value
// means and where its limits are.
CLI::Validator GameSecondsRange() {
    // CLI11 takes an empty string from a validator as acceptance and any other string as the error
    // to show.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<double> parsed = ParseFiniteNumber(text);
            if (!parsed) {
                return fmt::format("'{}' is not a number of game seconds", text);
            }
            const double value = *parsed;
            // The lower bound is excluded and the upper one included: 0 is refused, 1000000 is
            // accepted.
            if (value <= 0.0 || value > AppOptions::kMaxGameSeconds) {
                return fmt::format(
                    "{} game seconds is out of range: a run lasts more than 0 and "
                    "at most {:.0f} game seconds",
                    text, AppOptions::kMaxGameSeconds);
            }
            return {};
        },
        "SECONDS", "game seconds");
}

// The lambda keeps its own copies of what and max, because CLI11 runs it during parsing, after
// this function has returned.
CLI::Validator CountRange(std::string what, int max) {
    return CLI::Validator(
        [what, max](std::string& text) -> std::string {
            int value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // With a max of 100, "100" passes and "101" fails on the bound. "-1" parses but is
            // below 0, "7x" stops before the end, and a number too large for int sets the error
            // code.
            if (error != std::errc() || stop != end || value < 0 || value > max) {
                return fmt::format("'{}' is out of range: {} takes a whole number from 0 to {}",
                                   text, what, max);
            }
            return {};
        },
        "0.." + std::to_string(max), what);
}

// The seed is any 64-bit unsigned whole number; anything else (a sign, a fraction, more
// digits than fit) is refused instead of wrapping around.
CLI::Validator SeedRange() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // For an unsigned type from_chars accepts no minus sign, so "-1" is an error, and
            // 18446744073709551616, one past the maximum, is reported as out of range.
            if (text.empty() || error != std::errc() || stop != end) {
                return fmt::format("'{}' is not a seed: a seed is a whole number from 0 to {}",
                                   text, std::numeric_limits<std::uint64_t>::max());
            }
            return {};
        },
        "N", "seed");
}

}  // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments) {
    AppOptions options;
    CLI::App cli{"pawclinic: run a pet clinic", "pawclinic"};
    cli.require_subcommand(0, 1);
    cli.add_flag("--headless", options.headless, "Run without a window, as fast as possible");
    cli.add_option("--game-seconds", options.gameSeconds,
                   "Length of a headless run in game seconds")
        ->check(GameSecondsRange());
    cli.add_option("--save-dir", options.saveDir, "Save directory");
    cli.add_option("--seed", options.seed, "Seed for every random draw")->check(SeedRange());
    cli.add_option("--log", options.logFile, "Also write the log to this file");
    cli.add_flag("--reset-save", options.resetSave, "Move a damaged save aside and start fresh");
    cli.add_option("--scene", options.sceneFile, "Load this scene file instead of the clinic")
        ->check(CLI::ExistingFile);
    cli.add_flag("--autoplay", options.autoplay, "Let a scripted player drive the joystick");
    const std::map<std::string, AvatarChoice> avatars{{"male", AvatarChoice::Male},
                                                      {"female", AvatarChoice::Female}};
    // The transformer swaps the name for its enum value before the field is set. Case is ignored,
    // so "Male" works too, and without the flag the field stays Unset.
    cli.add_option("--avatar", options.avatar, "Answer the first-launch choice: male or female")
        ->transform(CLI::CheckedTransformer(avatars, CLI::ignore_case));
    cli.add_option("--report", options.reportFile, "Write a JSON summary of the run to this file");
    cli.add_flag("--realtime", options.realtime, "Pace a headless run to the wall clock");
    cli.add_option("--screenshot", options.screenshotFile,
                   "Render one frame into this PNG file and exit (see --at)");
    cli.add_option("--at", options.screenshotAt, "Game second the screenshot is taken at")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--audio-wav", options.audioWavFile,
                   "Also write everything the game plays to this WAV file");
    cli.add_option("--visitors", options.visitors,
                   "Stress run: let this many visitors into the clinic at once")
        ->check(CountRange("--visitors", AppOptions::kMaxVisitors));
    cli.add_option("--assistants", options.assistants,
                   "Stress run: hire this many assistants at start")
        ->check(CountRange("--assistants", AppOptions::kMaxAssistants));

    CLI::App* prefs = cli.add_subcommand("prefs", "Inspect the stored settings");
    prefs->require_subcommand(1);
    CLI::App* dump = prefs->add_subcommand("dump", "Print every stored key as JSON");
    // Fills the same field as the top-level --save-dir, but here the flag is mandatory.
    dump->add_option("--save-dir", options.saveDir, "Save directory")->required();

    // CLI11 wants argv order without the program name, last argument first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, cli.help()};
    } catch (const CLI::ParseError& error) {
        std::ostringstream text;
        text << "pawclinic: " << error.what() << "\n\n" << cli.help();
        return {std::nullopt, 2, text.str()};
    }
    // Checked after parsing because the flags may come in either order. It returns code 2 like a
    // parse error, but without the usage text.
    if (!options.screenshotFile.empty() && options.headless) {
        return {
            std::nullopt, 2,
            "pawclinic: --screenshot needs the window; it cannot be combined with --headless\n"};
    }
    if (dump->parsed()) {
        options.command = Command::PrefsDump;
    }
    return {options, 0, {}};
}

}  // namespace app
