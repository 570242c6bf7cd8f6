#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session/RunReport.h"
#include "tests/reliability/ClinicWatch.h"
#include "tests/reliability/ProcessMemory.h"
#include "tests/reliability/SoakVerdict.h"
#include "tests/reliability/WatchedSession.h"

// Game minutes of the run. Six game hours in the optimised build; the sanitizer build runs
// about five times slower and plays one game hour (its CMake sets this), which still covers
// the tutorial, every purchase, both hired assistants and hundreds of visitors.
#ifndef PAWCLINIC_SOAK_GAME_MINUTES
#define PAWCLINIC_SOAK_GAME_MINUTES 360
#endif

namespace {

namespace fs = std::filesystem;

// From the end of the first game hour (the clinic built up, every pool and cache grown) to
// the end of the run the resident set may grow by no more than this.
constexpr std::int64_t kMemoryGrowthBytes = 4 * 1024 * 1024;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;

// $PAWCLINIC_SOAK_MINUTES runs another length by hand (a quick look, or a night).
int SoakMinutes() {
    if (const char* text = std::getenv("PAWCLINIC_SOAK_MINUTES"); text && std::atoi(text) > 0) {
        return std::atoi(text);
    }
    return PAWCLINIC_SOAK_GAME_MINUTES;
}

bool MemoryIsMeasurable() {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine and grows its shadow as it likes:
    // its resident set says nothing about the game's.
    return false;
#else
    return true;
#endif
}

// The shipped clinic from a fresh save, played by the autoplayer for hours of game time in
// fixed headless frames, with the clinic watched every game second (ClinicWatch says what
// each fault means) and the process's memory sampled every game minute.
TEST(SoakTest, HoursOfAutoplayKeepTheClinicSound) {
    const int minutes = SoakMinutes();
    const fs::path dir = fs::temp_directory_path() / ("pawclinic-soak-" + std::to_string(getpid()));
    fs::remove_all(dir);
    app::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.avatar = app::AvatarChoice::Male;
    options.seed = 17;
    options.saveDir = dir;
    auto session = reliability::WatchedSession::Open(options, "soak.log");
    ASSERT_TRUE(session) << session.Error();
    reliability::WatchedSession& game = *session.Value();
    engine::Scene& scene = game.Game().GetScene();
    reliability::ClinicWatch watch(scene);

    const auto wallStart = std::chrono::steady_clock::now();
    std::vector<std::int64_t> resident;  // one sample per game minute
    std::vector<int> servedByHour{0};
    for (int second = 1; second <= minutes * kSecondsPerMinute; ++second) {
        game.PlaySecond();
        watch.Check();
        if (second % kSecondsPerMinute != 0) {
            continue;
        }
        resident.push_back(reliability::ResidentBytes());
        if (second % (kSecondsPerMinute * kMinutesPerHour) == 0 ||
            second == minutes * kSecondsPerMinute) {
            const app::RunReport report = app::RunReport::Collect(scene, 0.0);
            servedByHour.push_back(report.petsServed);
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            std::printf(
                "soak %5.1f game min: %6.1f s wall, %5.1f MB resident, %zu objects, %d visitors "
                "(%d gone), %d pets served, %d in the wallet, tutorial %d/%d, %d assistants\n",
                second / 60.0, wall, static_cast<double>(resident.back()) / (1024.0 * 1024.0),
                scene.Objects().size(), report.visitorsSpawned, watch.VisitorsLeft(),
                report.petsServed, report.money, report.tutorialStep, report.tutorialStepsTotal,
                report.assistants);
            std::fflush(stdout);
        }
    }
    std::printf(
        "soak: the longest walk out after paying took %.0f s; the longest the watch saw a "
        "person mean to walk without getting anywhere was %.0f s (%s)\n",
        watch.LongestLeave(), watch.LongestStuck(), watch.LongestStuckWho().c_str());

    reliability::ExpectNoWatchFaults(watch);
    EXPECT_GT(watch.VisitorsLeft(), 0) << "no visitor went all the way through the clinic";

    // The clinic keeps earning: every full game hour serves pets.
    for (std::size_t hour = 1; hour < servedByHour.size(); ++hour) {
        EXPECT_GT(servedByHour[hour], servedByHour[hour - 1]) << "no pet served in hour " << hour;
    }

    if (MemoryIsMeasurable() && resident.size() > kMinutesPerHour) {
        const std::int64_t afterFirstHour = resident[kMinutesPerHour - 1];
        const std::int64_t peak =
            *std::max_element(resident.begin() + kMinutesPerHour - 1, resident.end());
        EXPECT_LE(peak - afterFirstHour, kMemoryGrowthBytes)
            << "the resident set grew from " << afterFirstHour << " to " << peak
            << " bytes after the first game hour";
    }
    game.Close();
    reliability::ExpectNobodyStuck(dir / "soak.log");
    reliability::KeepIfFailed(dir, "the soak");
}

}  // namespace
