/*
 * Takes a windowless run from its early refusals to a process exit code. The two Refuse functions
 * come before the session is opened, and the checked scene that one of them fills in is then moved
 * into RunHeadless, so the scene file is not read again. RunHeadless opens the session, drives the
 * loop with a progress bar, and leaves the summary and report to Finish. Messages about failures
 * go to stderr and the summary to stdout, so the two can be redirected apart.
 */
#include "app/session/HeadlessRun.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "app/session/AppOptions.h"
#include "app/session/GameSession.h"
#include "app/session/ProgressBar.h"
#include "app/session/RunReport.h"

namespace app {

namespace {

// The one line a headless run ends with, and the report when one was asked for.
int Finish(GameSession& game, const AppOptions& options, double wall) {
    const RunReport report = RunReport::Collect(game.GetScene(), wall);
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

}  // namespace

int RefuseUnwritableOutputs(const AppOptions& options) {
    if (options.reportFile.empty()) {
        return 0;
    }
    if (const engine::Status writable = RunReport::CheckWritable(options.reportFile); !writable) {
        std::fprintf(stderr, "pawclinic: %s\n", writable.Error().c_str());
        return 2;
    }
    return 0;
}

// `checked` is overwritten even when the scene is refused, so a caller may use it only after a
// return of 0.
int RefuseBrokenScene(const AppOptions& options, Game::SceneData::CheckedScene& checked) {
    checked = GameSession::PrepareScene(options);
    const auto& problems = checked.Problems();
    if (problems.empty()) {
        return 0;
    }
    std::fprintf(stderr, "pawclinic: the scene cannot be loaded:\n");
    for (const auto& problem : problems) {
        std::fprintf(stderr, "  %s\n", problem.ToString().c_str());
    }
    return 2;
}

int RunHeadless(const AppOptions& options, Game::SceneData::CheckedScene checked) {
    auto session = GameSession::Open(options, std::move(checked));
    if (!session) {
        std::fprintf(stderr, "pawclinic: %s\n", session.Error().c_str());
        return 1;
    }
    GameSession& game = *session.Value();
    // The clock starts once the session is open, so the reported wall time leaves out opening the
    // save and loading the scene.
    const auto start = std::chrono::steady_clock::now();
    const auto wallSeconds = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    ProgressBar bar(stderr, options.gameSeconds);
    game.RunHeadless(options.gameSeconds, [&](double done) { bar.Update(done, wallSeconds()); });
    // The bar is cleared before the summary is printed, because stdout and stderr may share one
    // terminal line.
    bar.Finish();
    const int code = Finish(game, options, wallSeconds());
    // A run whose progress did not all reach the disk is not a success, even if it played.
    if (const engine::Status saved = game.SaveHealth(); !saved) {
        std::fprintf(stderr, "pawclinic: %s\n", saved.Error().c_str());
        // An earlier failure keeps its code: if the report could not be written and the save also
        // lost writes, both messages are printed and the result is 1, not 3.
        return code == 0 ? 3 : code;
    }
    return code;
}

}  // namespace app
