/*
 * Checks how a session treats its save folder and its scene file, using small scenes from the data
 * folder beside this source. Each test starts with a temporary folder of its own that does not
 * exist yet. The cases cover values kept from one session to the next, a save that is in use or
 * damaged, and a faulty scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/GameSession.h"

namespace {

namespace fs = std::filesystem;

// Built from __FILE__, so the source tree must still be in place when the tests run.
fs::path DataFile(const char* name) {
    return fs::path(__FILE__).parent_path() / "data" / name;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameSessionTest : public ::testing::Test {
protected:
    fs::path dir;
    app::AppOptions options;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("pawclinic-session-") + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        options.saveDir = dir;
        options.headless = true;
        options.sceneFile = DataFile("empty-scene.json");
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(GameSessionTest, RunsHeadlessOnTheEngineClockAndKeepsTheSave) {
    {
        // The inner scope ends this session before the folder is opened again; while it lives, a
        // second Open is refused.
        auto session = app::GameSession::Open(options);
        ASSERT_TRUE(session) << session.Error();
        session.Value()->GetScene().GetStore().SetInt("MoneyCount", 42);
        session.Value()->RunHeadless(2.0);
        EXPECT_NEAR(session.Value()->GetScene().GetTime().time, 2.0, 1e-6);
        // 120 frames in 2 game seconds means a step of 1/60 second.
        EXPECT_EQ(session.Value()->GetScene().GetTime().frameCount, 120);
    }
    EXPECT_TRUE(fs::exists(dir / "analytics.jsonl")) << "the analytics journal lives in the save";
    auto again = app::GameSession::Open(options);
    ASSERT_TRUE(again) << again.Error();
    EXPECT_EQ(again.Value()->GetScene().GetStore().GetInt("MoneyCount"), 42);
}

TEST_F(GameSessionTest, ASecondGameOnTheSameSaveIsRefused) {
    auto first = app::GameSession::Open(options);
    ASSERT_TRUE(first) << first.Error();
    // The first session is still in scope here and holds the save.
    auto second = app::GameSession::Open(options);
    ASSERT_FALSE(second);
    EXPECT_NE(second.Error().find(dir.string()), std::string::npos) << second.Error();
}

TEST_F(GameSessionTest, ADamagedSaveIsRefusedUntouchedAndResetMovesItAside) {
    fs::create_directories(dir);
    const std::string garbage(4096, 'x');
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // Open reads the file.
    std::ofstream(dir / "prefs.sqlite", std::ios::binary) << garbage;

    auto refused = app::GameSession::Open(options);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find("prefs.sqlite"), std::string::npos) << refused.Error();
    EXPECT_NE(refused.Error().find("--reset-save"), std::string::npos) << refused.Error();
    EXPECT_EQ(ReadFile(dir / "prefs.sqlite"), garbage);

    options.resetSave = true;
    auto fresh = app::GameSession::Open(options);
    ASSERT_TRUE(fresh) << fresh.Error();
    EXPECT_FALSE(fresh.Value()->GetScene().GetStore().HasKey("MoneyCount"));
    int movedAside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // rfind from position 0 is a starts-with test; the rest of the name is left open.
        if (entry.path().filename().string().rfind("prefs.sqlite.broken-", 0) == 0) {
            ++movedAside;
            EXPECT_EQ(ReadFile(entry.path()), garbage);
        }
    }
    EXPECT_EQ(movedAside, 1);
}

TEST_F(GameSessionTest, ABrokenSceneIsReportedFieldByFieldWithoutTouchingTheSave) {
    options.sceneFile = DataFile("broken-scene.json");
    const auto problems = app::GameSession::CheckScene(options);
    ASSERT_EQ(problems.size(), 2u);
    std::string text;
    // Joined into one text, so the checks below do not depend on the order of the problems.
    for (const auto& problem : problems) {
        text += problem.ToString() + "\n";
    }
    EXPECT_NE(text.find("settings/actionTime"), std::string::npos) << text;
    EXPECT_NE(text.find("filledTyp"), std::string::npos) << text;
    EXPECT_NE(text.find("broken-scene.json"), std::string::npos) << text;
    // SetUp removed the folder, so it would exist now only if the check had created it.
    EXPECT_FALSE(fs::exists(dir)) << "checking a scene opens no save";
}

}  // namespace
