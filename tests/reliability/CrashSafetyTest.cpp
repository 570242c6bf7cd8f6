#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/ChildProcess.h"
#include "tests/reliability/ClinicSaveKeys.h"
#include "tests/reliability/StoredWriteLog.h"

namespace {

namespace fs = std::filesystem;
using reliability::ChildExit;
using reliability::ClinicSaveKeys;
using reliability::StoredWriteLog;

constexpr const char* kBinary = PAWCLINIC_BINARY;

// Long enough that no killed run reaches its end before the kill, however fast the clinic
// gets: the test checks that every kill found the game still running.
constexpr const char* kEndlessGameSeconds = "86400";
constexpr std::chrono::milliseconds kWholeRunLimit{180'000};

constexpr int kKills = 10;
// Wall time from the start of a run to its kill: start-up, the first launch's choice, the
// tutorial and plain play all get hit across ten draws.
constexpr int kMinKillMs = 300;
constexpr int kMaxKillMs = 3000;

// The dumped save: key -> {"type": ..., "value": ...}.
using Dump = nlohmann::json;

std::optional<int> IntOf(const Dump& dump, const std::string& key) {
    if (!dump.contains(key) || dump[key]["type"] != "int") {
        return std::nullopt;
    }
    return dump[key]["value"].get<int>();
}

// A kill leaves the save as a real crash (or the phone's task killer) would. After each of
// ten kills at random moments the save must open again, every value the test follows must be
// one the game had stored, counts that only grow must not have shrunk, and the game must go
// on from there.
//
// What "a value the game had stored" means. Every change of a stored value writes a "save
// value" line to the log, which the file sink flushes at once; the log therefore lists what
// each run stored, plus the values a handler writes without a line when it is created (the
// defaults of a new game, read from the clinic). The wallet logs its line before it saves,
// so its stored amount is always a logged one. The other handlers write first and log after
// (the game's order), so a kill between the two can leave the save one write ahead of its
// log: a stock or the notes on the table may then hold one step beyond the last logged value
// of that run (one unit more or less, or a stock refilled to its maximum), and nothing else.
class CrashSafetyTest : public ::testing::Test {
protected:
    fs::path root;
    fs::path save;
    ClinicSaveKeys keys;
    // Every value each followed key has held in a save or been announced with, as text.
    std::map<std::string, std::set<std::string>> stored;
    Dump last = Dump::object();  // the save as the previous check found it
    std::string history;         // what happened so far, for a failure message

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("pawclinic-crash-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        save = root / "save";
        auto read = ClinicSaveKeys::Read();
        ASSERT_TRUE(read) << read.Error();
        keys = std::move(read).Value();
        // What a handler writes at its creation, before any line: the defaults.
        stored["MoneyCount"].insert(std::to_string(keys.walletStart));
        stored["MoneyOnTable"].insert("-1");
        for (const ClinicSaveKeys::Stock& stock : keys.stocks) {
            stored[stock.key].insert(std::to_string(stock.startFill));
        }
    }

    void TearDown() override {
        if (HasFailure()) {
            std::printf("the runs' saves and logs are kept in %s\n", root.c_str());
        } else {
            fs::remove_all(root);
        }
    }

    std::vector<std::string> FollowedKeys() const {
        std::vector<std::string> followed{"MoneyCount", "MoneyOnTable"};
        for (const ClinicSaveKeys::Stock& stock : keys.stocks) {
            followed.push_back(stock.key);
        }
        return followed;
    }

    const ClinicSaveKeys::Stock* StockOf(const std::string& key) const {
        for (const ClinicSaveKeys::Stock& stock : keys.stocks) {
            if (stock.key == key) {
                return &stock;
            }
        }
        return nullptr;
    }

    Dump DumpSave(const std::string& name) {
        auto run = reliability::RunToEnd(kBinary, {"prefs", "dump", "--save-dir", save.string()},
                                         root / name, kWholeRunLimit);
        if (!run) {
            ADD_FAILURE() << run.Error();
            return Dump::object();
        }
        EXPECT_TRUE(run.Value().exit.exited && run.Value().exit.code == 0)
            << "prefs dump " << run.Value().exit.Describe() << ": " << run.Value().err << history;
        Dump dump = Dump::parse(run.Value().out, nullptr, false);
        EXPECT_FALSE(dump.is_discarded()) << "prefs dump printed no JSON:\n" << run.Value().out;
        return dump.is_discarded() ? Dump::object() : dump;
    }

    void Remember(const StoredWriteLog& log) {
        for (const std::string& key : FollowedKeys()) {
            for (const std::string& value : log.Values(key)) {
                stored[key].insert(value);
            }
        }
    }

    // The value of a followed key in the save after a kill is one the game stored (see the
    // class comment for the one write a kill may leave unlogged).
    void CheckFollowedValues(const Dump& dump, const StoredWriteLog& killedRun) {
        for (const std::string& key : FollowedKeys()) {
            const std::optional<int> value = IntOf(dump, key);
            if (!value) {
                EXPECT_FALSE(last.contains(key))
                    << key << " was in the save and is gone (or no longer an int)" << history;
                continue;
            }
            const std::string text = std::to_string(*value);
            const std::vector<std::string>& logged = killedRun.Values(key);
            if (stored[key].contains(text) ||
                std::find(logged.begin(), logged.end(), text) != logged.end()) {
                continue;
            }
            std::optional<int> before = IntOf(last, key);
            if (!logged.empty()) {
                before = std::stoi(logged.back());
            }
            bool oneStepAhead = false;
            if (key != "MoneyCount" && before) {
                const ClinicSaveKeys::Stock* stock = StockOf(key);
                oneStepAhead = std::abs(*value - *before) == 1 ||
                               (stock != nullptr && *value == stock->maxFill);
            }
            if (oneStepAhead) {
                history += fmt::format(" ({} one write past its log: {})", key, *value);
            }
            EXPECT_TRUE(oneStepAhead) << key << " holds " << *value
                                      << ", a value no run stored; the last one logged before "
                                         "the kill was "
                                      << (before ? std::to_string(*before) : "none") << history;
            stored[key].insert(text);
        }
    }

    // Counts the game only ever raises, and the play-time record, against the previous check.
    void CheckProgressKept(const Dump& dump) {
        std::vector<std::string> growing{"PlayerServicedCount", "TutorialStep", "SessionNumber",
                                         "AssistantLevel", "PaymentBotLevel"};
        growing.insert(growing.end(), keys.assistantKeys.begin(), keys.assistantKeys.end());
        for (const std::string& key : growing) {
            const std::optional<int> before = IntOf(last, key);
            const std::optional<int> now = IntOf(dump, key);
            if (before) {
                ASSERT_TRUE(now) << key << " is gone from the save" << history;
                EXPECT_GE(*now, *before) << key << " went backwards" << history;
            }
        }
        for (const std::string& key : keys.areaKeys) {
            if (const std::optional<int> left = IntOf(dump, key)) {
                EXPECT_GE(*left, 0) << key << ": a price still to pay below zero" << history;
            }
        }
        for (const std::string& key : FollowedKeys()) {
            if (const std::optional<int> value = IntOf(dump, key)) {
                EXPECT_GE(*value, key == "MoneyOnTable" ? -1 : 0) << key << history;
            }
        }
        if (!dump.contains("AnalitycTimer")) {
            EXPECT_FALSE(last.contains("AnalitycTimer")) << "the play-time record is gone";
            return;
        }
        const auto record = nlohmann::json::parse(dump["AnalitycTimer"]["value"].get<std::string>(),
                                                  nullptr, false);
        ASSERT_TRUE(record.is_object())
            << "the play-time record is not JSON: " << dump["AnalitycTimer"] << history;
        for (const char* field : {"FirstRunDate", "TotalTimeStorage", "LastReportedMinutes",
                                  "SessionsNum", "LastSessionTime"}) {
            ASSERT_TRUE(record.contains(field) && record[field].is_number())
                << "the play-time record lacks " << field << ": " << record << history;
        }
        const double total = record["TotalTimeStorage"].get<double>();
        const int minutes = record["LastReportedMinutes"].get<int>();
        EXPECT_GE(minutes, 0);
        EXPECT_LT(minutes, 600);
        EXPECT_GE(total + 1e-6, 60.0 * minutes) << "minutes reported beyond the play time";
        if (last.contains("AnalitycTimer")) {
            const auto earlier =
                nlohmann::json::parse(last["AnalitycTimer"]["value"].get<std::string>());
            EXPECT_GE(total, earlier["TotalTimeStorage"].get<double>()) << record << history;
            EXPECT_GE(minutes, earlier["LastReportedMinutes"].get<int>()) << record << history;
            EXPECT_GE(record["SessionsNum"].get<int>(), earlier["SessionsNum"].get<int>());
            if (earlier["FirstRunDate"].get<std::int64_t>() != 0) {
                EXPECT_EQ(record["FirstRunDate"], earlier["FirstRunDate"]) << history;
            }
        }
    }

    // A run that ended normally left each followed key at the last value it logged, or
    // untouched when it logged none.
    void CheckCleanEnd(const Dump& dump, const Dump& before, const StoredWriteLog& run) {
        for (const std::string& key : FollowedKeys()) {
            const std::vector<std::string>& logged = run.Values(key);
            const std::optional<int> now = IntOf(dump, key);
            ASSERT_TRUE(now) << key << " is missing after a whole run" << history;
            if (!logged.empty()) {
                EXPECT_EQ(std::to_string(*now), logged.back())
                    << key << ": the save does not hold the last value the run logged" << history;
            } else if (const std::optional<int> old = IntOf(before, key)) {
                EXPECT_EQ(*now, *old) << key << " changed without a line in the log" << history;
            }
        }
    }

    // Every analytics line the kits handed over is whole: a kill never leaves half a line
    // that the next launch would write after.
    void CheckJournal() {
        std::istringstream lines(reliability::ReadText(save / "analytics.jsonl"));
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded())
                << "analytics.jsonl line " << number << " is not JSON: " << line << history;
        }
    }
};

TEST_F(CrashSafetyTest, TenKillsAtRandomMomentsLeaveASaveThatOpensAndGoesOn) {
    std::mt19937 random(34u);  // its first kills come early: start-up and the tutorial
    std::uniform_int_distribution<int> killAfter(kMinKillMs, kMaxKillMs);
    int killsAfterWrites = 0;
    for (int kill = 0; kill < kKills && !HasFatalFailure(); ++kill) {
        const std::string name = "kill-" + std::to_string(kill);
        const fs::path log = root / (name + ".log");
        const int delay = killAfter(random);
        history +=
            "\n  run " + std::to_string(kill) + ": killed after " + std::to_string(delay) + " ms";
        auto child = reliability::ChildProcess::Start(
            kBinary,
            {"--headless", "--autoplay", "--avatar", "male", "--game-seconds", kEndlessGameSeconds,
             "--save-dir", save.string(), "--log", log.string(), "--seed",
             std::to_string(100 + kill)},
            root / (name + ".out"), root / (name + ".err"));
        ASSERT_TRUE(child) << child.Error();
        // The kill comes at a moment of wall time: that is what this test is about.
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        const ChildExit exit = child.Value().Kill();
        ASSERT_FALSE(exit.exited) << "the run ended before its kill: " << exit.Describe() << "\n"
                                  << reliability::ReadText(root / (name + ".err")) << history;
        ASSERT_EQ(exit.signal, SIGKILL) << exit.Describe();

        const StoredWriteLog killedRun = StoredWriteLog::Read(log);
        if (!killedRun.Values("MoneyOnTable").empty()) {
            ++killsAfterWrites;
        }
        const Dump afterKill = DumpSave(name + "-dump");
        history += fmt::format(": {} pets served, {} in the wallet, tutorial step {}",
                               IntOf(afterKill, "PlayerServicedCount").value_or(0),
                               IntOf(afterKill, "MoneyCount").value_or(0),
                               IntOf(afterKill, "TutorialStep").value_or(0));
        CheckFollowedValues(afterKill, killedRun);
        Remember(killedRun);
        CheckProgressKept(afterKill);
        CheckJournal();
        last = afterKill;

        // The next launch opens what the kill left and plays on it.
        const fs::path relaunchLog = root / (name + "-relaunch.log");
        auto relaunch = reliability::RunToEnd(
            kBinary,
            {"--headless", "--autoplay", "--game-seconds", "5", "--save-dir", save.string(),
             "--log", relaunchLog.string(), "--seed", std::to_string(200 + kill)},
            root / (name + "-relaunch"), kWholeRunLimit);
        ASSERT_TRUE(relaunch) << relaunch.Error();
        ASSERT_TRUE(relaunch.Value().exit.exited && relaunch.Value().exit.code == 0)
            << "the relaunch after the kill " << relaunch.Value().exit.Describe() << ":\n"
            << relaunch.Value().err << history;
        EXPECT_NE(relaunch.Value().out.find("5.0 game seconds"), std::string::npos)
            << relaunch.Value().out;
        const StoredWriteLog relaunched = StoredWriteLog::Read(relaunchLog);
        const Dump afterRelaunch = DumpSave(name + "-relaunch-dump");
        CheckCleanEnd(afterRelaunch, afterKill, relaunched);
        Remember(relaunched);
        CheckProgressKept(afterRelaunch);
        if (const std::optional<int> launches = IntOf(afterKill, "SessionNumber")) {
            EXPECT_EQ(IntOf(afterRelaunch, "SessionNumber"), *launches + 1)
                << "the relaunch is one more launch of the same save" << history;
        }
        for (const std::string& key : FollowedKeys()) {
            if (const std::optional<int> value = IntOf(afterRelaunch, key)) {
                stored[key].insert(std::to_string(*value));
            }
        }
        last = afterRelaunch;
    }
    EXPECT_GT(killsAfterWrites, 0) << "no kill came after the game had stored anything" << history;

    // The clinic goes on earning from the save ten kills left.
    const std::optional<int> servedBefore = IntOf(last, "PlayerServicedCount");
    auto goOn = reliability::RunToEnd(
        kBinary,
        {"--headless", "--autoplay", "--game-seconds", "300", "--save-dir", save.string(), "--log",
         (root / "go-on.log").string(), "--seed", "300"},
        root / "go-on", kWholeRunLimit);
    ASSERT_TRUE(goOn) << goOn.Error();
    ASSERT_TRUE(goOn.Value().exit.exited && goOn.Value().exit.code == 0)
        << goOn.Value().exit.Describe() << ":\n"
        << goOn.Value().err;
    const Dump end = DumpSave("go-on-dump");
    CheckCleanEnd(end, last, StoredWriteLog::Read(root / "go-on.log"));
    CheckProgressKept(end);
    EXPECT_GT(IntOf(end, "PlayerServicedCount").value_or(0), servedBefore.value_or(0))
        << "five game minutes after the kills served no pet" << history;
    std::printf("the kills:%s\n", history.c_str());
}

}  // namespace
