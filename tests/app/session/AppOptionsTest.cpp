/*
 * Checks the command-line parser on argument lists alone, from the flags it accepts to the numbers
 * it turns down. Every case goes through ParseCommandLine and reads the outcome: options when the
 * line is accepted, otherwise an exit code and a message. Two tables hold the refused lines, one
 * for lines that must be answered with the usage text and one for numbers that must be answered
 * with what the flag takes. The largest accepted values have a test of their own, so both sides of
 * those limits are pinned.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/session/AppOptions.h"

namespace {

TEST(AppOptionsTest, ReadsEveryRunFlag) {
    const app::ParseOutcome parsed =
        app::ParseCommandLine({"--headless", "--game-seconds", "90", "--save-dir", "/tmp/x",
                               "--seed", "7", "--log", "/tmp/l", "--reset-save"});
    // ASSERT, because reading the options of a refused line would dereference an empty optional.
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
    // Shows that the command is accepted once the folder is given; the same words without it are
    // the DumpWithoutSaveDir row.
    const app::ParseOutcome parsed =
        app::ParseCommandLine({"prefs", "dump", "--save-dir", "/tmp/s"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->command, app::Command::PrefsDump);
    EXPECT_EQ(parsed.options->saveDir, "/tmp/s");
}

struct BadLine {
    // Used as the test name's suffix, where GoogleTest takes only letters, digits and underscores,
    // and no duplicates.
    const char* name;
    std::vector<std::string> arguments;
};

// Empty on purpose: it only ties the BadLine parameter type to the suite name that TEST_P and the
// instantiation share.
class AppOptionsRejects : public ::testing::TestWithParam<BadLine> {};

// Exit code 2 marks a refusal, against 0 for help; both come without options.
TEST_P(AppOptionsRejects, WithUsageAndExitCodeTwo) {
    const app::ParseOutcome parsed = app::ParseCommandLine(GetParam().arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find("Usage"), std::string::npos) << parsed.message;
}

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

// Numbers a run cannot sensibly take are refused before anything starts, each with a message
// that says what the flag takes (not CLI11's own range text with a double printed in full).
struct BadNumber {
    const char* name;
    std::vector<std::string> arguments;
    // A piece of the expected message, looked for anywhere in it, so a row can give just the words
    // that matter.
    const char* says;
};

// GoogleTest finds this by argument type, so it must stay in BadNumber's namespace; without it a
// failing row would be printed as raw bytes.
void PrintTo(const BadNumber& bad, std::ostream* out) {
    *out << bad.name;
}

class AppOptionsRefusesNumbers : public ::testing::TestWithParam<BadNumber> {};

// Unlike the test above, this one looks for each row's own text, so a general usage answer is not
// enough.
TEST_P(AppOptionsRefusesNumbers, WithAMessageSayingWhatTheFlagTakes) {
    const app::ParseOutcome parsed = app::ParseCommandLine(GetParam().arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find(GetParam().says), std::string::npos) << parsed.message;
}

// The rows separate text that is no usable number from numbers outside the range. "nan" and "inf"
// are turned down as not a number, while 1e300 is finite and fails the limit of 1000000, and 0
// fails because a run must last more than 0. For seeds, 99999999999999999999 is above
// 18446744073709551615, the largest 64-bit unsigned value, so it cannot be stored and gets the
// same answer as -1 and 1.5.
INSTANTIATE_TEST_SUITE_P(
    Flags, AppOptionsRefusesNumbers,
    ::testing::Values(
        BadNumber{"SecondsNaN", {"--game-seconds", "nan"}, "'nan' is not a number of game seconds"},
        BadNumber{"SecondsInfinite", {"--game-seconds", "inf"}, "is not a number of game seconds"},
        BadNumber{"SecondsNeverEnding",
                  {"--game-seconds", "1e300"},
                  "1e300 game seconds is out of range: a run lasts more than 0 and at most "
                  "1000000 game seconds"},
        BadNumber{"SecondsZero", {"--game-seconds", "0"}, "0 game seconds is out of range"},
        BadNumber{"SeedTooLarge",
                  {"--seed", "99999999999999999999"},
                  "'99999999999999999999' is not a seed: a seed is a whole number from 0 to "
                  "18446744073709551615"},
        BadNumber{"SeedNegative", {"--seed", "-1"}, "'-1' is not a seed"},
        BadNumber{"SeedFraction", {"--seed", "1.5"}, "'1.5' is not a seed"},
        BadNumber{"VisitorsBeyondTheCap",
                  {"--visitors", "2147483647"},
                  "--visitors takes a whole number from 0 to 1000"},
        BadNumber{"AssistantsBeyondTheCap",
                  {"--assistants", "100000"},
                  "--assistants takes a whole number from 0 to 100"}),
    [](const ::testing::TestParamInfo<BadNumber>& bad) { return std::string(bad.param.name); });

// The accepting side of the limits: 1000 visitors, 100 assistants and 1000000 game seconds are
// included in their ranges. A change from "at most" to "less than" in the parser would fail here.
TEST(AppOptionsTest, TheLargestSeedAndTheCapsThemselvesAreTaken) {
    const app::ParseOutcome parsed =
        app::ParseCommandLine({"--seed", "18446744073709551615", "--visitors", "1000",
                               "--assistants", "100", "--game-seconds", "1000000"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    // Compared exactly, since a seed that passed through a double on the way would be rounded: a
    // double holds only 53 significant bits.
    EXPECT_EQ(parsed.options->seed, 18446744073709551615u);
    EXPECT_EQ(parsed.options->visitors, 1000);
    EXPECT_EQ(parsed.options->assistants, 100);
}

// The help text must list the flags, checked through --save-dir as a sample.
TEST(AppOptionsTest, HelpIsNotAnError) {
    const app::ParseOutcome parsed = app::ParseCommandLine({"--help"});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_NE(parsed.message.find("--save-dir"), std::string::npos);
}

}  // namespace
