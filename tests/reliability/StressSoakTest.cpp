#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session/RunReport.h"
#include "tests/reliability/ClinicWatch.h"
#include "tests/reliability/SoakVerdict.h"
#include "tests/reliability/WatchedSession.h"

// Game minutes of the run. An hour in the optimised build; the sanitizer build, about five
// times slower, plays twenty minutes (its CMake sets this).
#ifndef PAWCLINIC_STRESS_SOAK_GAME_MINUTES
#define PAWCLINIC_STRESS_SOAK_GAME_MINUTES 60
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kSecondsPerMinute = 60;
// Game minutes in which the clinic must serve at least one pet, in turn: half an hour, or
// half the run when it is shorter.
constexpr int kServingWindowMinutes = 30;

// $PAWCLINIC_STRESS_SOAK_MINUTES runs another length by hand.
int SoakMinutes() {
    if (const char* text = std::getenv("PAWCLINIC_STRESS_SOAK_MINUTES");
        text && std::atoi(text) > 0) {
        return std::atoi(text);
    }
    return PAWCLINIC_STRESS_SOAK_GAME_MINUTES;
}

// The shipped clinic crowded as `--visitors 40 --assistants 8` crowds it, autoplayed from a
// fresh save: standing people cut the mesh everywhere, eight bots queue for the same desk
// and beds, dozens wait on the plaza. It must keep serving pets in every window of the run,
// with nobody stuck, fallen or lost (ClinicWatch).
TEST(StressSoakTest, ACrowdedClinicKeepsServingWithNobodyStuckOrFallen) {
    const int minutes = SoakMinutes();
    const fs::path dir =
        fs::temp_directory_path() / ("pawclinic-stress-soak-" + std::to_string(getpid()));
    fs::remove_all(dir);
    app::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.avatar = app::AvatarChoice::Male;
    options.seed = 2;
    options.visitors = 40;
    options.assistants = 8;
    options.saveDir = dir;
    auto session = reliability::WatchedSession::Open(options, "stress-soak.log");
    ASSERT_TRUE(session) << session.Error();
    reliability::WatchedSession& game = *session.Value();
    engine::Scene& scene = game.Game().GetScene();
    reliability::ClinicWatch watch(scene);

    const int window = std::min(kServingWindowMinutes, std::max(minutes / 2, 1));
    std::vector<int> servedByWindow{0};
    for (int second = 1; second <= minutes * kSecondsPerMinute; ++second) {
        game.PlaySecond();
        watch.Check();
        if (second % (window * kSecondsPerMinute) == 0) {
            servedByWindow.push_back(app::RunReport::Collect(scene, 0.0).petsServed);
        }
    }
    const app::RunReport report = app::RunReport::Collect(scene, 0.0);
    std::printf(
        "stress soak, %d game min: %d visitors (%d gone), %d pets served, %d assistants; the "
        "longest the watch saw a person mean to walk without getting anywhere was %.0f s "
        "(%s)\n",
        minutes, report.visitorsSpawned, watch.VisitorsLeft(), report.petsServed, report.assistants,
        watch.LongestStuck(), watch.LongestStuckWho().c_str());

    reliability::ExpectNoWatchFaults(watch);
    game.Close();
    reliability::ExpectNobodyStuck(dir / "stress-soak.log");
    for (std::size_t w = 1; w < servedByWindow.size(); ++w) {
        EXPECT_GT(servedByWindow[w], servedByWindow[w - 1])
            << "no pet served in game minutes " << (w - 1) * window << " to " << w * window;
    }
    reliability::KeepIfFailed(dir, "the stress soak");
}

}  // namespace
