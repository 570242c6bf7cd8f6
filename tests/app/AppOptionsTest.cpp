/*
 * Checks the command-line parser by handing it argument lists and reading back the outcome, with
 * no game started. An accepted line yields options; a refused line, or a call for help, yields
 * none and carries a message and an exit code instead. The refused lines sit in a table that feeds
 * one parameterized test, a row at a time.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

TEST(AppOptionsTest, ReadsEveryRunFlag) {
    const app::ParseOutcome parsed =
        app::ParseCommandLine({"--headless", "--game-seconds", "90", "--save-dir", "/tmp/x",
                               "--seed", "7", "--log", "/tmp/l", "--reset-save"});
    // Stops the test on a refusal, since the next line dereferences the optional.
    ASSERT_TRUE(parsed.options) << parsed.message;
    const app::AppOptions& options = *parsed.options;
    EXPECT_EQ(options.command, app::Command::Play);
    EXPECT_TRUE(options.headless);
    EXPECT_DOUBLE_EQ(options.gameSeconds, 90.0);
    EXPECT_EQ(options.saveDir, "/tmp/x");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.logFile, "/tmp/l");
    EXPECT_TRUE(options.resetSave);
}

TEST(AppOptionsTest, ReadsTheDemoAndReportFlags) {
    const app::ParseOutcome parsed =
        app::ParseCommandLine({"--headless", "--autoplay", "--avatar", "Female", "--report",
                               "/tmp/r.json", "--realtime", "--audio-wav", "/tmp/a.wav"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    const app::AppOptions& options = *parsed.options;
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.avatar, app::AvatarChoice::Female);
    EXPECT_EQ(options.reportFile, "/tmp/r.json");
    EXPECT_TRUE(options.realtime);
    EXPECT_EQ(options.audioWavFile, "/tmp/a.wav");
    EXPECT_TRUE(options.sceneFile.empty()) << "the clinic is the default scene";
}

TEST(AppOptionsTest, PrefsDumpNeedsASaveDirectory) {
    // Covers the accepted form only; the DumpWithoutSaveDir row below covers the refusal.
    const app::ParseOutcome parsed =
        app::ParseCommandLine({"prefs", "dump", "--save-dir", "/tmp/s"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->command, app::Command::PrefsDump);
    EXPECT_EQ(parsed.options->saveDir, "/tmp/s");
}

struct BadLine {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> arguments;
};

class AppOptionsRejects : public ::testing::TestWithParam<BadLine> {};

// The message only has to contain the word Usage, so its wording can change without breaking a
// row.
TEST_P(AppOptionsRejects, WithUsageAndExitCodeTwo) {
    const app::ParseOutcome parsed = app::ParseCommandLine(GetParam().arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find("Usage"), std::string::npos) << parsed.message;
}

// The prefs rows fail at different depths: "prefs" alone lacks an action, "prefs dump" lacks the
// folder, and "prefs load" has a folder but no known action.
INSTANTIATE_TEST_SUITE_P(
    BadLines, AppOptionsRejects,
    ::testing::Values(BadLine{"UnknownFlag", {"--no-such-flag"}},
                      BadLine{"SecondsNotANumber", {"--game-seconds", "abc"}},
                      BadLine{"NegativeSeconds", {"--game-seconds", "-5"}},
                      BadLine{"SeedWithoutValue", {"--seed"}},
                      BadLine{"UnknownCommand", {"frobnicate"}},
                      BadLine{"PrefsWithoutAction", {"prefs"}},
                      BadLine{"DumpWithoutSaveDir", {"prefs", "dump"}},
                      BadLine{"UnknownPrefsAction", {"prefs", "load", "--save-dir", "x"}},
                      BadLine{"UnknownAvatar", {"--avatar", "robot"}},
                      BadLine{"MissingSceneFile", {"--scene", "/no/such/scene.json"}}),
    [](const ::testing::TestParamInfo<BadLine>& line) { return std::string(line.param.name); });

// Help returns no options either, so a caller has to look at the exit code to tell it from a
// refusal.
TEST(AppOptionsTest, HelpIsNotAnError) {
    const app::ParseOutcome parsed = app::ParseCommandLine({"--help"});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_NE(parsed.message.find("--save-dir"), std::string::npos);
}

}  // namespace
