/*
 * Checks the journal that stores analytics records as text, one JSON object per line. The tests go
 * from the inside out: the order kept by the parameters, then the text FormatLine makes of a
 * record, then journals opened on real files, with and without a size limit. Open and Append
 * return results that convert to false and carry a message on failure, so each test asserts on
 * them before going on. Files live in a TempDir declared before the journals, so the journals
 * close before the folder is removed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "engine/services/AnalyticsJournal.h"
#include "engine/services/AnalyticsParams.h"
#include "engine/services/FileAnalyticsJournal.h"

namespace {

using nlohmann::json;

// A fresh folder, removed with its contents at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pawclinic-journal-test-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's in this buffer, so the buffer must be
        // writable and _path is taken from it only afterwards. ADD_FAILURE is used because the
        // ASSERT macros return from the function, which a constructor does not allow.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        }
        _path = pattern;
    }
    ~TempDir() {
        // With an error code remove_all reports a file system error instead of throwing, and an
        // exception leaving a destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would remove the same folder when it went, while the other object was still using it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(const char* name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Returns an empty list when the file cannot be opened. A last line without a newline counts as
// well, so a line cut short would show up here.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

engine::AnalyticsRecord LevelStart() {
    return {"GameAnalytics",
            "level_start",
            "Start",
            {{"level", 7}, {"animal", "dog"}, {"care", "healing"}, {"days_since_reg", 0}},
            12.5};
}

TEST(AnalyticsParamsTest, KeysKeepTheOrderTheyWereFirstSetIn) {
    engine::AnalyticsParams params{{"zeta", 1}, {"alpha", "a"}};
    // Setting a key again replaces its value but not its place: "zeta" stays first, and only "mid"
    // is added at the end.
    params.Set("mid", 2).Set("zeta", "replaced");
    std::vector<std::string> keys;
    for (const auto& [key, value] : params) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    ASSERT_NE(params.Find("zeta"), nullptr);
    EXPECT_EQ(*params.Find("zeta"), engine::AnalyticsValue("replaced"));
    EXPECT_EQ(params.Find("missing"), nullptr);
}

TEST(AnalyticsJournalFormatTest, ALineIsOneJsonObjectWithParamsInOrderAndTypesKept) {
    const std::string line = engine::AnalyticsJournal::FormatLine(LevelStart());
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Asserted before parsing, because json::parse throws on malformed text while accept only
    // returns false.
    ASSERT_TRUE(json::accept(line)) << line;
    const json parsed = json::parse(line);
    EXPECT_EQ(parsed["kit"], "GameAnalytics");
    EXPECT_EQ(parsed["event"], "level_start");
    EXPECT_EQ(parsed["status"], "Start");
    EXPECT_EQ(parsed["time"], 12.5);
    // Params are written as an array of [name, value] pairs. Parsed as a JSON object they would
    // come back sorted by key, and their order could not be checked.
    EXPECT_EQ(parsed["params"], json::parse(R"([["level",7],["animal","dog"],["care","healing"],
                                                 ["days_since_reg",0]])"));
    // The comparison above would also pass for 7.0, since the library compares numbers by value,
    // so the integer type is checked separately.
    EXPECT_TRUE(parsed["params"][0][1].is_number_integer());
    // The fields themselves come in a fixed order too, so lines read alike.
    EXPECT_LT(line.find("\"kit\""), line.find("\"event\""));
    // Searched in the raw text, because the parsed object sorts its keys and no longer shows the
    // order they were written in.
    EXPECT_LT(line.find("\"status\""), line.find("\"params\""));
    EXPECT_LT(line.find("\"params\""), line.find("\"time\""));
}

TEST(AnalyticsJournalFormatTest, NoStatusNoParamsAndAwkwardTextStillMakeValidLines) {
    const engine::AnalyticsRecord plain{"Facebook", "activate_app", std::nullopt, {}, 0.0};
    const json parsed = json::parse(engine::AnalyticsJournal::FormatLine(plain));
    EXPECT_FALSE(parsed.contains("status"));
    EXPECT_EQ(parsed["params"], json::array());

    // The first value holds quotes, a backslash and a real newline, which must be escaped to keep
    // the record on one line. The second is not valid UTF-8, which the JSON library refuses by
    // default when writing; the line must still come out as valid JSON.
    const engine::AnalyticsRecord awkward{
        "AppMetrica",
        "tutorial",
        std::nullopt,
        {{"tutorial_name", "say \"hi\"\nback\\slash"}, {"bad", std::string("\xff\xfe")}},
        1.0};
    const std::string line = engine::AnalyticsJournal::FormatLine(awkward);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    ASSERT_TRUE(json::accept(line)) << line;
    EXPECT_EQ(json::parse(line)["params"][0][1], "say \"hi\"\nback\\slash");
}

TEST(AnalyticsJournalFileTest, LinesAreAppendedAndOnDiskAsSoonAsWritten) {
    TempDir dir;
    const auto path = dir / "analytics.jsonl";
    {
        auto opened = engine::AnalyticsJournal::Open(path);
        ASSERT_TRUE(opened) << opened.Error();
        ASSERT_TRUE(opened.Value()->Append(LevelStart()));
        // Read while the journal is still open: nothing waits in a buffer.
        ASSERT_EQ(ReadLines(path).size(), 1u);
    }
    // A later run appends after the earlier one.
    auto reopened = engine::AnalyticsJournal::Open(path);
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(reopened.Value()->Append(LevelStart()));
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_TRUE(json::accept(line)) << line;
    }
}

TEST(AnalyticsJournalFileTest, FailuresToOpenOrWriteComeBackWithAMessage) {
    TempDir dir;
    const auto missing = dir / "no such folder";
    auto opened = engine::AnalyticsJournal::Open(missing / "analytics.jsonl");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.Error().find("analytics.jsonl"), std::string::npos) << opened.Error();

    // On Linux this device opens normally but fails each write as if the disk were full, so the
    // error has to come from Append and not from Open.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full to fill up";
    }
    auto full = engine::AnalyticsJournal::Open("/dev/full");
    ASSERT_TRUE(full) << full.Error();
    const engine::Status written = full.Value()->Append(LevelStart());
    ASSERT_FALSE(written);
    EXPECT_NE(written.Error().find("/dev/full"), std::string::npos) << written.Error();
}

// A capped journal (the browser's) drops its oldest lines, never a part of one, keeps the
// newest, and stays within its limit however long the game plays.
TEST(FileAnalyticsJournalTest, ACappedJournalKeepsItsNewestWholeLinesWithinTheLimit) {
    TempDir dir;
    const auto path = dir / "analytics.jsonl";
    constexpr std::uintmax_t kLimit = 2000;
    {
        // A line takes more than 100 bytes, so 2000 bytes are used up within twenty lines and the
        // 500 appended here force old lines out again and again.
        auto opened = engine::FileAnalyticsJournal::Open(path, kLimit);
        ASSERT_TRUE(opened.IsOk()) << opened.Error();
        for (int i = 0; i < 500; ++i) {
            engine::AnalyticsRecord record = LevelStart();
            // Replaces the 7 from LevelStart in its place, so each line carries its own number as
            // the first parameter.
            record.params.Set("level", i);
            ASSERT_TRUE(opened.Value()->Append(record).IsOk());
            ASSERT_LE(std::filesystem::file_size(path), kLimit) << "after line " << i;
        }
    }
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // With exceptions turned off, parse returns a discarded value for bad text, which is what
        // half a line would give.
        EXPECT_FALSE(json::parse(line, nullptr, false).is_discarded()) << line;
    }
    // "level" is the first of the params, each written as [name, value].
    EXPECT_EQ(json::parse(lines.back())["params"][0][1], 499);
    // The first line left is not number 0, which shows that old lines were really dropped.
    EXPECT_GT(json::parse(lines.front())["params"][0][1].get<int>(), 0);
}

// Without a limit every line stays: the desktop's journal is the whole history.
TEST(FileAnalyticsJournalTest, AnUncappedJournalKeepsEveryLine) {
    TempDir dir;
    const auto path = dir / "analytics.jsonl";
    {
        // A limit of 0 means no limit. The 200 lines come to more than 20000 bytes, ten times the
        // cap used above, and all of them stay.
        auto opened = engine::FileAnalyticsJournal::Open(path, 0);
        ASSERT_TRUE(opened.IsOk()) << opened.Error();
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(opened.Value()->Append(LevelStart()).IsOk());
        }
    }
    EXPECT_EQ(ReadLines(path).size(), 200u);
}

}  // namespace
