/*
 * Plays the shipped clinic headless for minutes of game time and judges it from the outside: by
 * the run report, the analytics journal and the records left in the SQLite save. Play opens a
 * session, runs it, collects the report and lets the session go on return, so the tests read a
 * save's files only after that session has ended. The first test then reopens the same directory
 * to see that progress survives and goes on; the second plays two separate saves from one seed and
 * compares their reports.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/session/GameSession.h"
#include "app/session/RunReport.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/flow/startup/GameManager.h"

namespace {

namespace fs = std::filesystem;

// The longest "time_spent" of the "level_complete" events in an analytics journal.
int LongestTimeSpent(const fs::path& journal) {
    std::ifstream in(journal);
    int longest = 0;
    for (std::string line; std::getline(in, line);) {
        // Parsing with exceptions off turns a malformed line into a discarded value, which is
        // skipped. That check has to come first, because value() throws on anything that is not an
        // object.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || event.value("event", "") != "level_complete") {
            continue;
        }
        for (const nlohmann::json& param : event["params"]) {
            // Params are name and value pairs: [0] is the name, [1] the value, read here as an
            // int.
            if (param[0] == "time_spent") {
                longest = std::max(longest, param[1].get<int>());
            }
        }
    }
    // Stays 0 for an absent journal or one without such events, so the caller's "greater than 5"
    // also fails then.
    return longest;
}

// A stored JSON record of a save that no game has open.
nlohmann::json StoredRecord(const fs::path& save, const std::string& key) {
    auto store = engine::SqliteSettingsStore::Open(save / "prefs.sqlite");
    EXPECT_TRUE(store) << store.Error();
    // An absent key reads as an empty object. If the store does not open, the failure is recorded
    // above and a null value is returned.
    return store ? nlohmann::json::parse(store.Value()->GetString(key, "{}"), nullptr, false)
                 : nlohmann::json();
}

// The shipped clinic, headless, with the SQLite save in a temporary directory, played by the
// autoplayer from a fixed seed.
class EndToEndTest : public ::testing::Test {
protected:
    fs::path dir;
    app::AppOptions options;

    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's saves.
        dir = fs::temp_directory_path() /
              (std::string("pawclinic-e2e-") + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        options.saveDir = dir;
        options.headless = true;
        options.autoplay = true;
        options.avatar = app::AvatarChoice::Female;
        options.seed = 11;
        // A fatal failure in SetUp skips the test body, so a scene that does not load is reported
        // once here instead of as a row of odd counts.
        ASSERT_TRUE(app::GameSession::CheckScene(options).empty()) << "the clinic must load";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Changes the fixture's options, which keep pointing at the last save played. ASSERT cannot be
    // used in a function that returns a value, hence the EXPECT followed by an early return of an
    // empty report.
    app::RunReport Play(double gameSeconds, const fs::path& save) {
        options.saveDir = save;
        auto session = app::GameSession::Open(options);
        EXPECT_TRUE(session) << session.Error();
        if (!session) {
            return {};
        }
        session.Value()->RunHeadless(gameSeconds);
        return app::RunReport::Collect(session.Value()->GetScene(), 0.0);
    }
};

TEST_F(EndToEndTest, TwentyMinutesFromAFreshSaveAndARelaunchThatGoesOnEarning) {
    const app::RunReport first = Play(20 * 60.0, dir);
    EXPECT_TRUE(first.tutorialComplete) << first.ToJson();
    EXPECT_GE(first.petsServed, 10) << first.ToJson();
    EXPECT_GE(first.areasBought, 3) << first.ToJson();
    EXPECT_GE(first.assistants, 1) << first.ToJson();
    // Dated on the run's own clock: a pet's level takes game seconds, the play-time record
    // holds twenty minutes from its first run to the end of the session.
    EXPECT_GT(LongestTimeSpent(dir / "analytics.jsonl"), 5);
    const nlohmann::json timer = StoredRecord(dir, "AnalitycTimer");
    // The difference of the two stamps divided by 1e7 must come to seconds, so twenty minutes is
    // 12,000,000,000 units, or 1200 s.
    const double sessionSeconds = static_cast<double>(timer["LastSessionTime"].get<std::int64_t>() -
                                                      timer["FirstRunDate"].get<std::int64_t>()) /
                                  1e7;
    EXPECT_NEAR(sessionSeconds, 20 * 60.0, 1.0) << timer;
    EXPECT_NEAR(timer["TotalTimeStorage"].get<double>(), 20 * 60.0, 1.0) << timer;

    // The returning road: no choice screen, the second session, everything as it was.
    options.avatar = app::AvatarChoice::Unset;
    // The lambda changes a copy, so the fixture's own options keep their save directory.
    auto session = app::GameSession::Open([&] {
        app::AppOptions again = options;
        again.saveDir = dir;
        return again;
    }());
    ASSERT_TRUE(session) << session.Error();
    engine::Scene& scene = session.Value()->GetScene();
    session.Value()->RunHeadless(1.0);
    const auto* manager = scene.FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->IsFirstLaunch());
    // The first session counts as 0, so the relaunch reads 1.
    EXPECT_EQ(scene.GetStore().GetInt("SessionNumber"), 1);
    const app::RunReport restored = app::RunReport::Collect(scene, 0.0);
    EXPECT_EQ(restored.areasBought, first.areasBought);
    EXPECT_EQ(restored.assistants, first.assistants);
    EXPECT_EQ(restored.tutorialStep, first.tutorialStep);
    EXPECT_EQ(restored.petsServed, first.petsServed);
    EXPECT_GE(restored.money, first.money) << "notes left on the table are restored, not lost";

    // The same reopened session simply runs on. The strict comparison below needs at least one
    // newly served pet, which restored counts alone cannot give.
    session.Value()->RunHeadless(3 * 60.0);
    const app::RunReport later = app::RunReport::Collect(scene, 0.0);
    EXPECT_GT(later.petsServed, first.petsServed) << later.ToJson();
}

TEST_F(EndToEndTest, TheSameSeedGivesTheSameReportTwice) {
    // Each run gets its own fresh subdirectory; in a shared one the second run would continue the
    // first run's save.
    const app::RunReport a = Play(4 * 60.0, dir / "a");
    const app::RunReport b = Play(4 * 60.0, dir / "b");
    EXPECT_EQ(a.ToJson(), b.ToJson());
    // Two runs in which nothing happened would be equal as well, so at least one visitor must have
    // come.
    EXPECT_GT(a.visitorsSpawned, 0);
}

}  // namespace
