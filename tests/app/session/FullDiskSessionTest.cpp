#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/session/GameSession.h"
#include "engine/store/SettingsStore.h"
#include "game/services/messages/ScreenMessageController.h"
#include "tests/support/SmallFileSystem.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr const char* kOnScreen = "progress is not being saved: the disk is full";

// A save on a 256 KB disk that fills up mid-run: every failed write reaches the game's log
// (so --log has it), the player is told once on screen through the notice the window draws
// (and not by the game's debugging messages), and the session reports the run as not saved,
// which makes a headless run exit non-zero.
TEST(FullDiskSessionTest, FailedWritesReachTheLogTheScreenOnceAndTheOutcome) {
    const test::SmallFileSystem disk;
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    const fs::path logFile =
        fs::temp_directory_path() / ("pawclinic-full-disk-" + std::to_string(getpid()) + ".log");
    fs::remove(logFile);
    app::AppOptions options;
    options.headless = true;
    options.saveDir = disk.Path() / "save";
    options.logFile = logFile;
    options.sceneFile = fs::path(__FILE__).parent_path() / "data" / "empty-scene.json";
    Korvan::Screen::ScreenMessageController::ClearLog();
    {
        auto session = app::GameSession::Open(options);
        ASSERT_TRUE(session) << session.Error();
        app::GameSession& game = *session.Value();
        engine::SettingsStore& store = game.GetScene().GetStore();
        store.SetInt("MoneyCount", 1);
        EXPECT_TRUE(game.SaveHealth());
        // The game's own debugging texts go to its message log, never to the player.
        Korvan::Screen::ScreenMessageController::ScreenLog("Start Move");
        EXPECT_FALSE(game.GetNotice().Opacity(0.0));
        disk.Fill();
        for (int i = 0; i < 10; ++i) {
            store.SetString("note" + std::to_string(i), std::string(300, 'x'));
            game.RunFrame(0.02f);
        }
        const engine::Status health = game.SaveHealth();
        ASSERT_FALSE(health);
        EXPECT_THAT(health.Error(), HasSubstr("the disk is full"));

        const auto& shown = Korvan::Screen::ScreenMessageController::LogMessages();
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [](const auto& block) { return block.Message == kOnScreen; }),
                  1)
            << "told once, not at every write";
        // The player's notice carries it, and a later failure does not put it up again.
        EXPECT_EQ(game.GetNotice().Text(), kOnScreen);
        EXPECT_TRUE(game.GetNotice().Opacity(0.0));
        game.GetNotice().Dismiss();
        store.SetString("later", std::string(300, 'x'));
        game.RunFrame(0.02f);
        EXPECT_GT(game.SaveHealth().Error().size(), 0u);
        EXPECT_FALSE(game.GetNotice().Opacity(1.0)) << "not posted again";
        disk.Free();
    }
    std::ifstream in(logFile);
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_THAT(log, HasSubstr("did not take the change of 'note"));
    fs::remove(logFile);
    Korvan::Screen::ScreenMessageController::ClearLog();
}

}  // namespace
