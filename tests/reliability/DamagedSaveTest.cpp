#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBinary = PAWCLINIC_BINARY;
// Three minutes for each run of the binary, not for a whole test, which makes several.
constexpr std::chrono::milliseconds kRunLimit{180'000};

// The stream is a temporary, so it is flushed and closed when the statement ends, before a child
// process opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file of the folder with its bytes, the lock file aside (a game holds it while it
// runs, whatever the save is like).
std::map<std::string, std::string> Contents(const fs::path& dir) {
    // Keyed by name, so two snapshots compare equal whatever order the directory lists its entries
    // in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "pawclinic.lock") {
            files[name] = reliability::ReadText(entry.path());
        }
    }
    return files;
}

struct Damage {
    const char* name;
    // Turns the sound save in the folder (left by a short game) into a damaged one.
    std::function<void(const fs::path& prefs)> apply;
    // The save is a killed game's: its latest commits still in the journal beside it.
    bool killed = false;
};

fs::path Journal(const fs::path& prefs) {
    fs::path wal = prefs;
    wal += "-wal";
    return wal;
}

void FlipByte(const fs::path& file, std::uintmax_t at) {
    std::string bytes = reliability::ReadText(file);
    bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x5A);
    WriteBytes(file, bytes);
}

// The journal's layout as SQLite documents it: a 32-byte header, then frames of a 24-byte
// header and one 4 KB page.
constexpr std::uintmax_t kJournalHeader = 32;
constexpr std::uintmax_t kJournalFrame = 24 + 4096;

// Test names and failure messages show the damage by its name.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const fs::path& prefs) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& byte : bytes) {
             byte = static_cast<char>(random() & 0xFF);
         }
         WriteBytes(prefs, bytes);
     }},
    {"TextInsteadOfADatabase",
     [](const fs::path& prefs) { WriteBytes(prefs, "MoneyCount=1000000\nTutorialStep=11\n"); }},
    {"TruncatedToItsFirstPage", [](const fs::path& prefs) { fs::resize_file(prefs, 4096); }},
    {"TruncatedMidPage",
     [](const fs::path& prefs) { fs::resize_file(prefs, fs::file_size(prefs) - 1000); }},
    {"HeaderOverwritten",
     [](const fs::path& prefs) {
         std::string bytes = reliability::ReadText(prefs);
         for (std::size_t i = 0; i < 100 && i < bytes.size(); ++i) {
             bytes[i] = static_cast<char>(0xA5);
         }
         WriteBytes(prefs, bytes);
     }},
    // A killed game's progress since the last checkpoint lives in the journal: each of these
    // would have SQLite drop some or all of it without a word.
    {"JournalHeaderByteFlipped", [](const fs::path& prefs) { FlipByte(Journal(prefs), 3); }, true},
    {"JournalFrameByteFlipped",
     [](const fs::path& prefs) {
         FlipByte(Journal(prefs), kJournalHeader + kJournalFrame + 24 + 2000);
     },
     true},
    {"JournalTruncatedMidFrame",
     [](const fs::path& prefs) {
         fs::resize_file(Journal(prefs), kJournalHeader + kJournalFrame + 500);
     },
     true},
    {"JournalDeleted", [](const fs::path& prefs) { fs::remove(Journal(prefs)); }, true},
    {"JournalGarbage",
     [](const fs::path& prefs) {
         std::mt19937 random(11);
         std::string bytes(fs::file_size(Journal(prefs)), '\0');
         for (char& byte : bytes) {
             byte = static_cast<char>(random() & 0xFF);
         }
         WriteBytes(Journal(prefs), bytes);
     },
     true},
};

// The save of a short game in a folder of its own, then damaged one way or another. The whole
// binary is run on it, as a player would meet it.
class DamagedSaveTest : public ::testing::TestWithParam<Damage> {
protected:
    fs::path root;
    fs::path save;
    fs::path prefs;

    void SetUp() override {
        root = fs::temp_directory_path() /
               ("pawclinic-damaged-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(root);
        save = root / "save";
        prefs = save / "prefs.sqlite";
        fs::create_directories(root);
        const auto game = Run({"--headless", "--autoplay", "--avatar", "female", "--game-seconds",
                               "60", "--save-dir", save.string()},
                              "sound");
        ASSERT_TRUE(game.exit.exited && game.exit.code == 0) << game.err;
        // A game that closed normally leaves one file, its journal folded back in.
        ASSERT_FALSE(fs::exists(save / "prefs.sqlite-wal"));
        ASSERT_GT(fs::file_size(prefs), 4096u) << "the save is expected to span pages";
        if (GetParam().killed) {
            KillAGameWithItsJournalFull();
        }
        GetParam().apply(prefs);
    }

    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(root);
        }
    }

    // Plays on the save and kills the game while its journal holds a few frames, as a player
    // switching the phone off would. Checkpoints empty the journal every few seconds, so
    // the journal is watched, and a kill that came just after a checkpoint is tried again.
    void KillAGameWithItsJournalFull() {
        // Three frames: the damaged frame 2 has a later one, so the loss shows in the journal
        // itself, whatever moment the kill came at.
        constexpr std::uintmax_t kEnough = kJournalHeader + 3 * kJournalFrame;
        for (int attempt = 0; attempt < 20; ++attempt) {
            auto child =
                reliability::ChildProcess::Start(kBinary,
                                                 {"--headless", "--autoplay", "--game-seconds",
                                                  "100000", "--save-dir", save.string()},
                                                 root / "killed.out", root / "killed.err");
            ASSERT_TRUE(child) << child.Error();
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            std::error_code error;
            while ((fs::file_size(Journal(prefs), error) < kEnough || error) &&
                   std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            child.Value().Kill();
            if (fs::file_size(Journal(prefs), error) >= kEnough && !error) {
                return;
            }
        }
        FAIL() << "no kill left a journal of three frames";
    }

    reliability::FinishedRun Run(const std::vector<std::string>& arguments,
                                 const std::string& name) {
        // Each run's folder lies beside the save folder, not in it, so it stays out of
        // Contents(save).
        auto run = reliability::RunToEnd(kBinary, arguments, root / name, kRunLimit);
        // ASSERT needs a void function, so a failed launch is recorded here and the caller goes on
        // with an empty result.
        EXPECT_TRUE(run) << run.Error();
        return run ? std::move(run).Value() : reliability::FinishedRun{};
    }
};

TEST_P(DamagedSaveTest, IsRefusedWithAClearMessageAndLeftUntouched) {
    const auto before = Contents(save);
    const auto game =
        Run({"--headless", "--autoplay", "--game-seconds", "5", "--save-dir", save.string()},
            "refused");
    EXPECT_TRUE(game.exit.exited) << game.exit.Describe();
    EXPECT_NE(game.exit.code, 0);
    EXPECT_NE(game.err.find(prefs.string()), std::string::npos) << "the message names the file:\n"
                                                                << game.err;
    EXPECT_NE(game.err.find("--reset-save"), std::string::npos) << "the message says the way out:\n"
                                                                << game.err;
    EXPECT_EQ(game.out.find("game seconds"), std::string::npos) << "nothing was played";

    const auto dump = Run({"prefs", "dump", "--save-dir", save.string()}, "dump");
    EXPECT_TRUE(dump.exit.exited && dump.exit.code != 0) << dump.exit.Describe() << dump.out;
    EXPECT_NE(dump.err.find(prefs.string()), std::string::npos) << dump.err;

    // Compared after both commands, so it covers the game and the dump; a new file left beside the
    // save fails it too.
    EXPECT_EQ(Contents(save), before) << "the refused save and its folder must stay as they were";
}

TEST_P(DamagedSaveTest, ResetSaveMovesItAsideWithItsBytesAndStartsAFreshGame) {
    const std::string damaged = reliability::ReadText(prefs);
    const auto game = Run({"--headless", "--autoplay", "--avatar", "male", "--game-seconds", "30",
                           "--save-dir", save.string(), "--reset-save"},
                          "reset");
    ASSERT_TRUE(game.exit.exited && game.exit.code == 0) << game.exit.Describe() << game.err;
    EXPECT_NE(game.err.find("moved to"), std::string::npos) << game.err;

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(save)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite.broken-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(reliability::ReadText(aside.front()), damaged) << "the moved file keeps its bytes";
    EXPECT_NE(game.err.find(aside.front().string()), std::string::npos)
        << "the message says where it went:\n"
        << game.err;

    // A first launch: launch number 0, the avatar chosen anew, the tutorial from its start.
    const auto dump = Run({"prefs", "dump", "--save-dir", save.string()}, "fresh-dump");
    ASSERT_TRUE(dump.exit.exited && dump.exit.code == 0) << dump.err;
    const auto fresh = nlohmann::json::parse(dump.out);
    EXPECT_EQ(fresh["SessionNumber"]["value"], 0) << fresh.dump(1);
    EXPECT_EQ(fresh["AvatarIsMale"]["value"], 0) << fresh.dump(1);
    EXPECT_GT(fresh["TutorialStep"]["value"].get<int>(), 0) << "the fresh game was played";

    // And the fresh save opens like any other.
    const auto again =
        Run({"--headless", "--game-seconds", "1", "--save-dir", save.string()}, "again");
    EXPECT_TRUE(again.exit.exited && again.exit.code == 0) << again.err;
}

// The damage's name ends the test's name, so names in kDamages must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedSaveTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
