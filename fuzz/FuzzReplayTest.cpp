#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "fuzz/SaveFileInput.h"
#include "fuzz/SceneFileInput.h"
#include "fuzz/TimerRecordInput.h"
#include "game/services/analytics/AdjustEventSender.h"
#include "game/services/analytics/MultyAnalyticController.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

using Entry = void (*)(std::span<const std::uint8_t>);

struct Target {
    const char* name;  // the folder under corpus/ and regressions/
    Entry entry;
};

constexpr Target kTargets[] = {
    {"scene_file", LoadSceneFileInput},
    {"timer_record", RunTimerRecordInput},
    {"save_file", OpenSaveFileInput},
};

// One kept input: a seed of the corpus or a case a fuzzer once broke the code with.
struct KeptInput {
    const Target* target;
    std::string kind;  // "corpus" or "regressions"
    fs::path file;
};

// Shown in test listings instead of the record's bytes.
void PrintTo(const KeptInput& input, std::ostream* out) {
    *out << input.file.string();
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file()) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<KeptInput> KeptInputs() {
    std::vector<KeptInput> inputs;
    for (const Target& target : kTargets) {
        for (const char* kind : {"regressions", "corpus"}) {
            for (const fs::path& file :
                 FilesIn(fs::path(PAWCLINIC_FUZZ_DIR) / kind / target.name)) {
                inputs.push_back(KeptInput{&target, kind, file});
            }
        }
    }
    return inputs;
}

std::string CaseName(const ::testing::TestParamInfo<KeptInput>& info) {
    std::string name = std::string(info.param.target->name) + "_" + info.param.kind + "_" +
                       info.param.file.filename().string();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

class FuzzReplayTest : public ::testing::TestWithParam<KeptInput> {};

// Each kept input goes through the same function its fuzzer calls; a broken check aborts.
TEST_P(FuzzReplayTest, KeepsEveryCheck) {
    std::ifstream stream(GetParam().file, std::ios::binary);
    ASSERT_TRUE(stream) << GetParam().file;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream),
                                          std::istreambuf_iterator<char>()};
    GetParam().target->entry(bytes);
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzReplayTest, ::testing::ValuesIn(KeptInputs()), CaseName);

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A fuzzer runs many thousands of inputs in one process, so whatever one input's scene
// leaves in a class-wide entry point is still there for the next: a stale pointer there
// would be reached by the next scene, and anything it holds would pile up run after run.
TEST(FuzzProcessTest, EveryRunLeavesTheClassWideEntryPointsEmpty) {
    for (int round = 0; round < 20; ++round) {
        for (const KeptInput& input : KeptInputs()) {
            input.target->entry(ReadBytes(input.file));
            ASSERT_EQ(Korvan::Analytics::AdjustEventSender::InstObj, nullptr)
                << "after " << input.file << " in round " << round;
            ASSERT_EQ(::MultyAnalyticController::InstObj, nullptr)
                << "after " << input.file << " in round " << round;
        }
    }
}

// A moved folder would otherwise replay nothing and pass.
TEST(FuzzCorpusTest, EveryTargetHasSeeds) {
    for (const Target& target : kTargets) {
        EXPECT_FALSE(FilesIn(fs::path(PAWCLINIC_FUZZ_DIR) / "corpus" / target.name).empty())
            << target.name;
    }
}

}  // namespace
}  // namespace fuzzing
