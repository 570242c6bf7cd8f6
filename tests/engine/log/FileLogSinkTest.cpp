/*
 * Writes entries through a file log sink and compares the file's whole text with what is expected.
 * Covered are the line format, the removal of colour tags, the escaping of line breaks, appending
 * on reopening, and the error when the file cannot be opened. The fixture gives a test its own
 * directory, so the log starts out absent.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/FileLogSink.h"

namespace engine {
namespace {

class FileLogSinkTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep runs side by side apart; remove_all clears what an
        // earlier run with the same id left behind.
        _dir = std::filesystem::temp_directory_path() /
               ("pawclinic_log_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path LogPath() const { return _dir / "game.log"; }

    std::string ReadLog() const {
        // Binary mode keeps line ends as they are on disk, so the comparison is exact.
        std::ifstream in(LogPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path _dir;
};

// A file shows no colours: the tags are taken out, the words kept as written.
TEST_F(FileLogSinkTest, WritesOneLinePerEntryWithTimeLevelAndTextWithoutColourTags) {
    auto opened = FileLogSink::Open(LogPath());
    ASSERT_TRUE(opened.IsOk()) << opened.Error();
    FileLogSink& sink = *opened.Value();
    sink.Write({12.3456, LogLevel::Info, "<color=#FFEB04>MoneyCount save value 10!</color>"});
    sink.Write({0.0, LogLevel::Warning, "w"});
    sink.Write({1.5, LogLevel::Error, "e"});
    sink.Write({2.0, LogLevel::Info,
                "<color=#00FF00>[<color=#00FFFF>Money</color>] : Begin action </color>"});
    // Only a matched colour pair goes: other angle brackets and a closing tag without an opening
    // one are plain text.
    sink.Write({2.5, LogLevel::Info, "a <b> and a lone </color> stay"});
    // Read while the sink is still open: each line must already be on disk.
    EXPECT_EQ(ReadLog(),
              "12.346 info MoneyCount save value 10!\n"
              "0.000 warning w\n"
              "1.500 error e\n"
              "2.000 info [Money] : Begin action \n"
              "2.500 info a <b> and a lone </color> stay\n");
}

TEST_F(FileLogSinkTest, LineBreaksInTextAreEscapedAndReadBack) {
    // The text also holds a backslash followed by n. Backslashes must be doubled, or reading back
    // would turn that pair into a line break.
    const std::string text = "first\nsecond\r\nC:\\dir\\n";
    {
        auto opened = FileLogSink::Open(LogPath());
        ASSERT_TRUE(opened.IsOk());
        opened.Value()->Write({2.0, LogLevel::Info, text});
    }
    const std::string expectedLine = "2.000 info first\\nsecond\\r\\nC:\\\\dir\\\\n\n";
    ASSERT_EQ(ReadLog(), expectedLine);
    // "2.000 info " is 11 characters; taking 12 off the length also drops the final line break.
    const std::string_view escaped =
        std::string_view(expectedLine).substr(11, expectedLine.size() - 12);
    EXPECT_EQ(FileLogSink::UnescapeText(escaped), text);
}

TEST_F(FileLogSinkTest, ReopeningAppendsSoAnEarlierRunSurvives) {
    for (const char* text : {"run one", "run two"}) {
        auto opened = FileLogSink::Open(LogPath());
        ASSERT_TRUE(opened.IsOk());
        opened.Value()->Write({0.0, LogLevel::Info, text});
    }
    EXPECT_EQ(ReadLog(), "0.000 info run one\n0.000 info run two\n");
}

TEST_F(FileLogSinkTest, OpenFailsWithAMessageNamingThePath) {
    const auto missing = LogPath().parent_path() / "no_such_dir" / "game.log";
    auto opened = FileLogSink::Open(missing);
    ASSERT_FALSE(opened.IsOk());
    EXPECT_NE(opened.Error().find(missing.string()), std::string::npos) << opened.Error();
}

TEST(FileLogSinkEscapeTest, UnescapeKeepsAStrayTrailingBackslash) {
    EXPECT_EQ(FileLogSink::UnescapeText("a\\"), "a\\");
    // Escaping leaves colour tags alone; they disappear in Write.
    EXPECT_EQ(FileLogSink::EscapeText("plain <color=#FFFFFF>x</color>"),
              "plain <color=#FFFFFF>x</color>");
}

}  // namespace
}  // namespace engine
