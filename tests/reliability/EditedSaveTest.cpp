/*
 * Plays a short game in a child process, changes one stored value in its save, then launches the
 * game again on that save and checks the outcome. EditedSave owns the directory and does the
 * launching, editing and dumping. Both parameterised tests follow the same order: play, edit, run,
 * dump. WrongTypeTest expects a refusal that leaves the files unchanged, while OutOfMeaningTest
 * expects a completed run and compares the value dumped afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/store/SqliteSettingsStore.h"
#include "tests/reliability/ChildProcess.h"
#include "tests/reliability/ClinicSaveKeys.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr const char* kBinary = PAWCLINIC_BINARY;
// Three minutes for each child run, not for a whole test, which launches the binary three times:
// sound game, edited run and dump.
constexpr std::chrono::milliseconds kRunLimit{180'000};
constexpr int kIntMax = std::numeric_limits<int>::max();
// Stands for the clinic's number of tutorial steps, read from the run's report.
constexpr int kStepsTotal = -1;

// The save of a short sound game, one value then changed as a hand editing the file (or a
// flipped bit) would change it, and the game run on it.
class EditedSave {
public:
    // The process id and the case name keep test processes running side by side out of each
    // other's directories. Clearing the directory first matters because process ids are reused,
    // and a failed test leaves its files behind.
    explicit EditedSave(const std::string& name)
        : _root(fs::temp_directory_path() /
                ("pawclinic-edited-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    ~EditedSave() {
        // A failed test keeps its save, log and run output for a look.
        if (!::testing::Test::HasFailure()) {
            fs::remove_all(_root);
        }
    }
    // A copy would share the directory, and whichever object was destroyed first would remove it
    // under the other.
    EditedSave(const EditedSave&) = delete;
    EditedSave& operator=(const EditedSave&) = delete;

    fs::path Save() const { return _root / "save"; }
    fs::path Prefs() const { return Save() / "prefs.sqlite"; }
    fs::path Log() const { return _root / "game.log"; }

    reliability::FinishedRun Run(const std::vector<std::string>& arguments,
                                 const std::string& name) const {
        // The run's output goes beside the save directory, not into it, so it cannot show up in
        // Contents(). An error from RunToEnd is recorded as a test failure, and the caller gets a
        // default FinishedRun to carry on with.
        auto run = reliability::RunToEnd(kBinary, arguments, _root / name, kRunLimit);
        EXPECT_TRUE(run) << run.Error();
        return run ? std::move(run).Value() : reliability::FinishedRun{};
    }
    void PlaySoundGame() const {
        const auto game = Run({"--headless", "--autoplay", "--avatar", "female", "--game-seconds",
                               "40", "--save-dir", Save().string()},
                              "sound");
        ASSERT_TRUE(game.exit.exited && game.exit.code == 0) << game.err;
    }
    // Needs the save that PlaySoundGame() leaves. The store is local to this call, so it is gone
    // before the next child process opens the same file.
    void Edit(const std::function<void(engine::SettingsStore&)>& edit) const {
        auto store = engine::SqliteSettingsStore::Open(Prefs());
        ASSERT_TRUE(store) << store.Error();
        edit(*store.Value());
    }
    nlohmann::json Dump() const {
        const auto dump = Run({"prefs", "dump", "--save-dir", Save().string()}, "dump");
        EXPECT_TRUE(dump.exit.exited && dump.exit.code == 0) << dump.err;
        // With exceptions turned off, text that is not JSON parses to a discarded value.
        // contains() is false on that, so the callers' checks fail with a message instead of
        // throwing.
        return nlohmann::json::parse(dump.out, nullptr, false);
    }

private:
    fs::path _root;
};

// File contents by name, so comparing two of these maps catches a changed, added or missing file
// whatever order the directory is listed in.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The lock file is no part of the saved data, so a launch that touches it does not count
        // as changing the save.
        if (entry.path().filename() != "pawclinic.lock") {
            files[entry.path().filename().string()] = reliability::ReadText(entry.path());
        }
    }
    return files;
}

// A value of another type than the game keeps under its key is refused as a damaged save,
// naming the key, with every file left as it was: reading it as the default would write the
// default over the player's value.
struct WrongType {
    const char* name;
    const char* key;
    std::function<void(engine::SettingsStore&)> edit;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const WrongType& value, std::ostream* out) {
    *out << value.name;
}

class WrongTypeTest : public ::testing::TestWithParam<WrongType> {};

TEST_P(WrongTypeTest, RefusesTheSaveNamingTheKeyAndChangesNothing) {
    const EditedSave save(GetParam().name);
    save.PlaySoundGame();
    save.Edit(GetParam().edit);
    // Taken after the edit, so the comparisons below measure what the launches change and not the
    // edit itself.
    const auto before = Contents(save.Save());

    const auto game =
        save.Run({"--headless", "--game-seconds", "5", "--save-dir", save.Save().string()}, "run");
    // Both halves are needed: a child that did not exit by itself must not pass for a refusal.
    EXPECT_TRUE(game.exit.exited && game.exit.code != 0) << game.exit.Describe();
    EXPECT_THAT(game.err, HasSubstr(save.Prefs().string()));
    EXPECT_THAT(game.err, HasSubstr(std::string("'") + GetParam().key + "'"));
    EXPECT_THAT(game.err, HasSubstr("--reset-save"));
    EXPECT_EQ(Contents(save.Save()), before);

    // A dump shows the value as it is, and changes nothing either.
    const nlohmann::json dump = save.Dump();
    EXPECT_TRUE(dump.contains(GetParam().key)) << dump.dump(1);
    EXPECT_EQ(Contents(save.Save()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Values, WrongTypeTest,
    ::testing::Values(
        WrongType{"MoneyCountAsAReal", "MoneyCount",
                  [](engine::SettingsStore& store) { store.SetFloat("MoneyCount", 250.0f); }},
        WrongType{"TutorialStepAsText", "TutorialStep",
                  [](engine::SettingsStore& store) { store.SetString("TutorialStep", "11"); }},
        WrongType{"RegDataAsANumber", "RegData",
                  [](engine::SettingsStore& store) { store.SetInt("RegData", 20261231); }}),
    [](const ::testing::TestParamInfo<WrongType>& param) { return std::string(param.param.name); });

// Values of the right type but outside what they mean: the game plays on, holds each to its
// range with one warning naming the key, and a counter at the top stays there.
struct OutOfMeaning {
    const char* name;
    // A function, because the cases are built before the test body reads ClinicSaveKeys; the
    // stock's key and its maxFill are known only then.
    std::function<std::string(const reliability::ClinicSaveKeys&)> key;
    int stored;
    std::function<int(const reliability::ClinicSaveKeys&)> expected;  // after a short run
    bool warned;                                                      // a log line names the key
};

void PrintTo(const OutOfMeaning& value, std::ostream* out) {
    *out << value.name;
}

class OutOfMeaningTest : public ::testing::TestWithParam<OutOfMeaning> {};

TEST_P(OutOfMeaningTest, IsHeldToItsRangeWithOneWarning) {
    const auto keys = reliability::ClinicSaveKeys::Read();
    ASSERT_TRUE(keys) << keys.Error();
    const EditedSave save(GetParam().name);
    save.PlaySoundGame();
    const std::string key = GetParam().key(keys.Value());
    save.Edit([&](engine::SettingsStore& store) { store.SetInt(key, GetParam().stored); });

    const auto started = std::chrono::steady_clock::now();
    // Beside the save directory, like the log.
    const fs::path report = save.Save().parent_path() / "report.json";
    const auto game =
        save.Run({"--headless", "--game-seconds", "5", "--save-dir", save.Save().string(), "--log",
                  save.Log().string(), "--report", report.string()},
                 "run");
    ASSERT_TRUE(game.exit.exited && game.exit.code == 0) << game.exit.Describe() << game.err;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60))
        << "the launch must not lay out one object per stored note";
    const std::string log = reliability::ReadText(save.Log());
    // For the TutorialStep999 case this is: the stored "TutorialStep" is 999.
    const std::string warning =
        "the stored \"" + key + "\" is " + std::to_string(GetParam().stored);
    if (GetParam().warned) {
        EXPECT_THAT(log, HasSubstr(warning));
        // The first and last occurrence coincide when there is just one. They also coincide when
        // there is none, as both searches give npos, which is why the check above comes first.
        EXPECT_EQ(log.find(warning), log.rfind(warning)) << "one line each";
    }
    const nlohmann::json dump = save.Dump();
    ASSERT_TRUE(dump.contains(key)) << dump.dump(1);
    int expected = GetParam().expected(keys.Value());
    // The step count is not known when the cases are built, so the case carries -1 as a marker.
    // The stored 999 is then expected to come back as the tutorial_steps_total of this same run's
    // report.
    if (expected == kStepsTotal) {
        const auto summary = nlohmann::json::parse(reliability::ReadText(report), nullptr, false);
        ASSERT_TRUE(summary.contains("tutorial_steps_total")) << summary.dump(1);
        expected = summary["tutorial_steps_total"].get<int>();
    }
    EXPECT_EQ(dump[key]["value"].get<int>(), expected) << dump.dump(1);
}

// The first three cases store a value past its range and expect the bound, as 7 becoming 1 for
// AvatarIsMale. The last two start at the largest int, where one more would overflow, and expect
// it back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Values, OutOfMeaningTest,
    ::testing::Values(
        OutOfMeaning{"StationFillAMillion",
                     [](const auto& keys) { return keys.stocks.front().key; }, 1'000'000,
                     [](const auto& keys) { return keys.stocks.front().maxFill; }, true},
        OutOfMeaning{"TutorialStep999", [](const auto&) { return std::string("TutorialStep"); },
                     999, [](const auto&) { return kStepsTotal; }, true},
        OutOfMeaning{"AvatarCode7", [](const auto&) { return std::string("AvatarIsMale"); }, 7,
                     [](const auto&) { return 1; }, true},
        OutOfMeaning{"ServedCountAtTheTop",
                     [](const auto&) { return std::string("PlayerServicedCount"); }, kIntMax,
                     [](const auto&) { return kIntMax; }, false},
        OutOfMeaning{"TableAtTheTop", [](const auto&) { return std::string("MoneyOnTable"); },
                     kIntMax, [](const auto&) { return kIntMax; }, false}),
    [](const ::testing::TestParamInfo<OutOfMeaning>& param) {
        // GoogleTest accepts only letters, digits and underscores here, and each name must be
        // unique within the suite.
        return std::string(param.param.name);
    });

}  // namespace
