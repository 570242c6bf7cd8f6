/*
 * Turns the argument list into an AppOptions to run with, or into a text and an exit code. CLI11
 * writes each value straight into the local options while it parses, so a field whose flag is
 * absent keeps its default from the struct. Both help and parse errors come back as ordinary
 * outcomes.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <sstream>

namespace app {

ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments) {
    AppOptions options;
    CLI::App cli{"pawclinic: run a pet clinic", "pawclinic"};
    cli.require_subcommand(0, 1);
    cli.add_flag("--headless", options.headless, "Run without a window, as fast as possible");
    cli.add_option("--game-seconds", options.gameSeconds,
                   "Length of a headless run in game seconds")
        ->check(CLI::PositiveNumber);
    cli.add_option("--save-dir", options.saveDir, "Save directory");
    cli.add_option("--seed", options.seed, "Seed for every random draw");
    cli.add_option("--log", options.logFile, "Also write the log to this file");
    cli.add_flag("--reset-save", options.resetSave, "Move a damaged save aside and start fresh");

    CLI::App* prefs = cli.add_subcommand("prefs", "Inspect the stored settings");
    prefs->require_subcommand(1);
    CLI::App* dump = prefs->add_subcommand("dump", "Print every stored key as JSON");
    dump->add_option("--save-dir", options.saveDir, "Save directory")->required();

    // CLI11 wants argv order without the program name, last argument first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it has to be caught first to give exit code 0
        // instead of 2.
        return {std::nullopt, 0, cli.help()};
    } catch (const CLI::ParseError& error) {
        std::ostringstream text;
        text << "pawclinic: " << error.what() << "\n\n" << cli.help();
        return {std::nullopt, 2, text.str()};
    }
    // Without a subcommand the default, Command::Play, stands.
    if (dump->parsed()) {
        options.command = Command::PrefsDump;
    }
    return {options, 0, {}};
}

}  // namespace app
