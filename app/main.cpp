#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DesktopRun.h"
#include "app/GameSession.h"
#include "app/PrefsDump.h"
#include "app/ProgressBar.h"
#include "app/RunReport.h"

namespace {

// The one line a headless run ends with, and the report when one was asked for.
int Finish(app::GameSession& game, const app::AppOptions& options, double wall) {
    const app::RunReport report = app::RunReport::Collect(game.GetScene(), wall);
    std::printf(
        "%s\n",
        fmt::format("pawclinic: {:.1f} game seconds in {} frames, {:.3f} s of wall time; "
                    "{} visitors, {} pets served, {} in the wallet, tutorial {}/{}, {} "
                    "areas bought, {} assistants; save directory {}",
                    report.gameSeconds, report.frames, report.wallSeconds, report.visitorsSpawned,
                    report.petsServed, report.money, report.tutorialStep, report.tutorialStepsTotal,
                    report.areasBought, report.assistants, game.GetSaveDirectory().Path().string())
            .c_str());
    if (!options.reportFile.empty()) {
        const engine::Status written = report.Write(options.reportFile);
        if (!written) {
            std::fprintf(stderr, "pawclinic: %s\n", written.Error().c_str());
            return 1;
        }
    }
    return 0;
}

int Play(const app::AppOptions& options) {
    // Everything the run will write to is checked before it starts.
    if (!options.reportFile.empty()) {
        if (const engine::Status writable = app::RunReport::CheckWritable(options.reportFile);
            !writable) {
            std::fprintf(stderr, "pawclinic: %s\n", writable.Error().c_str());
            return 2;
        }
    }
    // A scene file with problems is refused before any save is opened or anything runs.
    const auto problems = app::GameSession::CheckScene(options);
    if (!problems.empty()) {
        std::fprintf(stderr, "pawclinic: the scene cannot be loaded:\n");
        for (const auto& problem : problems) {
            std::fprintf(stderr, "  %s\n", problem.ToString().c_str());
        }
        return 2;
    }
    if (!options.headless) {
        return app::RunDesktop(options);
    }
    auto session = app::GameSession::Open(options);
    if (!session) {
        std::fprintf(stderr, "pawclinic: %s\n", session.Error().c_str());
        return 1;
    }
    app::GameSession& game = *session.Value();
    const auto start = std::chrono::steady_clock::now();
    const auto wallSeconds = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    app::ProgressBar bar(stderr, options.gameSeconds);
    game.RunHeadless(options.gameSeconds, [&](double done) { bar.Update(done, wallSeconds()); });
    bar.Finish();
    const int code = Finish(game, options, wallSeconds());
    // A run whose progress did not all reach the disk is not a success, even if it played.
    if (const engine::Status saved = game.SaveHealth(); !saved) {
        std::fprintf(stderr, "pawclinic: %s\n", saved.Error().c_str());
        return code == 0 ? 3 : code;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseOutcome parsed = app::ParseCommandLine(arguments);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    switch (parsed.options->command) {
        case app::Command::PrefsDump:
            return app::DumpPrefs(parsed.options->saveDir, std::cout, std::cerr);
        case app::Command::Play:
            return Play(*parsed.options);
    }
    return 2;
}
