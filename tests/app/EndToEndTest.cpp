/*
 * Plays whole headless sessions and judges them by their run reports. Play opens a session on a
 * save folder, runs it for the given game seconds and collects the report before the session
 * closes. One test then relaunches on the same save to see that progress comes back and grows; the
 * other plays one seed twice on separate saves and compares the reports.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/RunReport.h"
#include "engine/store/SettingsStore.h"
#include "game/core/startup/GameManager.h"

namespace {

namespace fs = std::filesystem;

// The shipped clinic, headless, with the SQLite save in a temporary directory, played by the
// autoplayer from a fixed seed.
class EndToEndTest : public ::testing::Test {
protected:
    fs::path dir;
    app::AppOptions options;

    void SetUp() override {
        // The process id and the test name keep test runs going on at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              (std::string("pawclinic-e2e-") + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        options.saveDir = dir;
        options.headless = true;
        options.autoplay = true;
        options.avatar = app::AvatarChoice::Female;
        options.seed = 11;
        ASSERT_TRUE(app::GameSession::CheckScene(options).empty()) << "the clinic must load";
    }
    void TearDown() override { fs::remove_all(dir); }

    app::RunReport Play(double gameSeconds, const fs::path& save) {
        options.saveDir = save;
        auto session = app::GameSession::Open(options);
        // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which this function
        // cannot do, so the failure is recorded and an empty report handed back.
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

    // The returning road: no choice screen, the second session, everything as it was.
    options.avatar = app::AvatarChoice::Unset;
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
    EXPECT_EQ(scene.GetStore().GetInt("SessionNumber"), 1);
    const app::RunReport restored = app::RunReport::Collect(scene, 0.0);
    EXPECT_EQ(restored.areasBought, first.areasBought);
    EXPECT_EQ(restored.assistants, first.assistants);
    EXPECT_EQ(restored.tutorialStep, first.tutorialStep);
    EXPECT_EQ(restored.petsServed, first.petsServed);
    EXPECT_GE(restored.money, first.money) << "notes left on the table are restored, not lost";

    session.Value()->RunHeadless(3 * 60.0);
    const app::RunReport later = app::RunReport::Collect(scene, 0.0);
    // Strictly more than before: 180 further game seconds must serve at least one more pet, so the
    // restored clinic has to work, not just show its old numbers.
    EXPECT_GT(later.petsServed, first.petsServed) << later.ToJson();
}

TEST_F(EndToEndTest, TheSameSeedGivesTheSameReportTwice) {
    // Separate folders let both runs start fresh; on a shared one the second would resume the
    // first's progress.
    const app::RunReport a = Play(4 * 60.0, dir / "a");
    const app::RunReport b = Play(4 * 60.0, dir / "b");
    EXPECT_EQ(a.ToJson(), b.ToJson());
    // Two runs in which nothing happened would match too, so some visitors must have come.
    EXPECT_GT(a.visitorsSpawned, 0);
}

}  // namespace
