/*
 * Starts the real program with command lines it has to turn down and checks how it answers, one
 * test for each row of kBadLines. A row's function fills a fresh folder with what the case needs
 * and returns the arguments. The test then runs the program as a child process and holds its exit
 * code, stderr and stdout against the row. Where the row made a save folder, its files are read
 * before and after the run and must match.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/reliability/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kBinary = PAWCLINIC_BINARY;
// Every case is refused before the run starts, so none comes near this.
constexpr std::chrono::milliseconds kRunLimit{60'000};

// Maps each file name in the folder to the file's whole text, so that two snapshots compare with
// ==. The lock file is left out, so a run may create or touch it without counting as a change to
// the save. Subfolders are not entered.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename() != "pawclinic.lock") {
            files[entry.path().filename().string()] = reliability::ReadText(entry.path());
        }
    }
    return files;
}

// One refused command line with the answer expected for it.
struct BadLine {
    const char* name;
    // Prepares the folder (a save in root/save when the case needs one) and gives the
    // command line.
    std::function<std::vector<std::string>(const fs::path& root)> arguments;
    int exitCode;
    // Has to appear somewhere in stderr; the rest of the message is free.
    const char* says;
    const char* neverSays = nullptr;  // e.g. a way out that would not work
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadLine's namespace.
// Without it a failing test would print the struct as raw bytes.
void PrintTo(const BadLine& line, std::ostream* out) {
    *out << line.name;
}

// Leaves a good save behind by playing 20 game seconds. The output files go beside the save
// folder, not into it, so they are not part of what is compared. ASSERT_TRUE returns from this
// helper only: the test is marked failed, but its body goes on.
void PlaySoundGame(const fs::path& save) {
    auto run = reliability::RunToEnd(kBinary,
                                     {"--headless", "--autoplay", "--avatar", "male",
                                      "--game-seconds", "20", "--save-dir", save.string()},
                                     save.parent_path() / "sound", kRunLimit);
    ASSERT_TRUE(run && run.Value().exit.exited && run.Value().exit.code == 0);
}

// In these rows exit code 2 goes with a refused flag value, and 1 with a save directory that is
// missing or does not suit the request. Names become part of the test names, so they must be
// unique and made of letters and digits.
const BadLine kBadLines[] = {
    {"NeverEndingRun",
     [](const fs::path& root) {
         return std::vector<std::string>{"--headless", "--game-seconds", "1e300", "--save-dir",
                                         (root / "save").string()};
     },
     2, "out of range"},
    {"ReportWhereNoFileCanBe",
     [](const fs::path& root) {
         // The root is emptied before each case and nothing creates this subfolder, so the report
         // has no folder to go into.
         return std::vector<std::string>{"--headless",
                                         "--game-seconds",
                                         "600",
                                         "--save-dir",
                                         (root / "save").string(),
                                         "--report",
                                         (root / "no-such-folder" / "report.json").string()};
     },
     2, "--report: cannot write the report to"},
    {"DumpOfAMissingSaveDirectory",
     [](const fs::path& root) {
         return std::vector<std::string>{"prefs", "dump", "--save-dir",
                                         (root / "nowhere").string()};
     },
     1, "does not exist"},
    {"SceneThatIsADevice",
     [](const fs::path& root) {
         // Reading this device never reaches an end, so the refusal has to come from the kind of
         // file, not from its content.
         return std::vector<std::string>{"--headless", "--scene", "/dev/zero", "--save-dir",
                                         (root / "save").string()};
     },
     2, "/dev/zero: not a regular file"},
    {"SceneThatIsAPipe",
     [](const fs::path& root) {
         const fs::path fifo = root / "scene.json";
         // Nobody opens the writing end, so a plain blocking open for reading would hang until
         // kRunLimit.
         mkfifo(fifo.c_str(), 0600);
         return std::vector<std::string>{"--headless", "--scene", fifo.string(), "--save-dir",
                                         (root / "save").string()};
     },
     2, "not a regular file"},
    {"SceneTooLarge",
     [](const fs::path& root) {
         const fs::path big = root / "big.json";
         std::ofstream(big) << "{}";
         // Stretches the two-byte file to 17 * 1,048,576 = 17,825,792 bytes; the added part reads
         // as zeros.
         fs::resize_file(big, 17u << 20);
         return std::vector<std::string>{"--headless", "--scene", big.string(), "--save-dir",
                                         (root / "save").string()};
     },
     2, "larger than a scene file can be"},
    {"ResetOfASoundSave",
     [](const fs::path& root) {
         PlaySoundGame(root / "save");
         return std::vector<std::string>{"--headless", "--game-seconds",         "5",
                                         "--save-dir", (root / "save").string(), "--reset-save"};
     },
     1, "is not damaged, so nothing was moved"},
    {"SaveOfANewerGame",
     [](const fs::path& root) {
         // copy_file does not create folders, so the save folder has to be there first.
         fs::create_directories(root / "save");
         fs::copy_file(fs::path(PAWCLINIC_SOURCE_DIR) / "fuzz/corpus/save_file/newer-format.sqlite",
                       root / "save" / "prefs.sqlite");
         return std::vector<std::string>{"--headless", "--game-seconds", "5", "--save-dir",
                                         (root / "save").string()};
     },
     1, "newer pawclinic", "--reset-save"},
    {"ResetOfANewerGamesSave",
     [](const fs::path& root) {
         // The same save as in the row above, now with the flag which that row's message must not
         // suggest.
         fs::create_directories(root / "save");
         fs::copy_file(fs::path(PAWCLINIC_SOURCE_DIR) / "fuzz/corpus/save_file/newer-format.sqlite",
                       root / "save" / "prefs.sqlite");
         return std::vector<std::string>{"--headless", "--game-seconds",         "5",
                                         "--save-dir", (root / "save").string(), "--reset-save"};
     },
     1, "nothing was moved, since moving the save aside would not help"},
};

class BadFlagRunTest : public ::testing::TestWithParam<BadLine> {};

// Each is told before the run starts: nothing is played, and a save there is left as it was.
TEST_P(BadFlagRunTest, IsRefusedBeforeTheRunWithAClearMessage) {
    // The process id and the case name keep tests that run at the same time out of each other's
    // folders.
    const fs::path root =
        fs::temp_directory_path() /
        ("pawclinic-bad-flag-" + std::to_string(getpid()) + "-" + GetParam().name);
    fs::remove_all(root);
    fs::create_directories(root);
    const std::vector<std::string> arguments = GetParam().arguments(root);
    // Has to come after arguments(), which is what creates the save in some cases.
    const bool hasSave = fs::exists(root / "save");
    const auto before = hasSave ? Contents(root / "save") : std::map<std::string, std::string>{};

    auto run = reliability::RunToEnd(kBinary, arguments, root / "run", kRunLimit);
    ASSERT_TRUE(run) << run.Error();
    const reliability::FinishedRun& game = run.Value();
    EXPECT_TRUE(game.exit.exited) << game.exit.Describe();
    EXPECT_EQ(game.exit.code, GetParam().exitCode) << game.err;
    EXPECT_THAT(game.err, HasSubstr(GetParam().says));
    if (GetParam().neverSays != nullptr) {
        EXPECT_THAT(game.err, Not(HasSubstr(GetParam().neverSays)));
    }
    EXPECT_THAT(game.out, Not(HasSubstr("game seconds in"))) << "nothing was played";
    if (hasSave) {
        EXPECT_EQ(Contents(root / "save"), before);
    }
    // After a failure the folder stays, with run.out and run.err in it to look at.
    if (!HasFailure()) {
        fs::remove_all(root);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, BadFlagRunTest, ::testing::ValuesIn(kBadLines),
                         [](const ::testing::TestParamInfo<BadLine>& line) {
                             return std::string(line.param.name);
                         });

}  // namespace
