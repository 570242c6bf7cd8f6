#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/reliability/ChildProcess.h"
#include "tests/support/SmallFileSystem.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr const char* kBinary = PAWCLINIC_BINARY;
constexpr std::chrono::milliseconds kRunLimit{180'000};

// The whole binary with its save on a 256 KB disk that the clinic fills within its first
// game minutes: the run still plays to its end, but it says its progress was not all saved,
// the failed writes are in its --log, and it exits non-zero instead of reporting success.
TEST(FullDiskRunTest, AHeadlessRunOnAFullDiskExitsNonZeroWithTheFailuresInItsLog) {
    const test::SmallFileSystem disk;
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    const fs::path outputs =
        fs::temp_directory_path() / ("pawclinic-full-disk-run-" + std::to_string(getpid()));
    fs::create_directories(outputs);
    const fs::path log = outputs / "game.log";
    auto run = reliability::RunToEnd(
        kBinary,
        {"--headless", "--autoplay", "--avatar", "male", "--game-seconds", "600", "--save-dir",
         (disk.Path() / "save").string(), "--log", log.string()},
        outputs / "run", kRunLimit);
    ASSERT_TRUE(run) << run.Error();
    const reliability::FinishedRun& game = run.Value();
    EXPECT_TRUE(game.exit.exited) << game.exit.Describe();
    EXPECT_NE(game.exit.code, 0) << "a run whose progress was not saved is no success";
    EXPECT_THAT(game.err, HasSubstr("did not reach the save file"));
    EXPECT_THAT(game.err, HasSubstr("the disk is full"));
    EXPECT_THAT(reliability::ReadText(log), HasSubstr("did not take"));
    if (!HasFailure()) {
        fs::remove_all(outputs);
    }
}

}  // namespace
