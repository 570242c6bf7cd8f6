/*
 * Checks how the analytics services choose the journal their kits write to. A file journal can be
 * opened before a kit is used and is appended to by later runs; if opening fails, the in-memory
 * journal stays in use. Once a kit has been built, replacing the journal ends the process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "engine/services/GameAnalyticsKit.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "game/services/analytics/AnalyticsServices.h"

namespace analytics_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

class AnalyticsServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a directory named after itself, so tests do not share files. It is
        // removed before use as well, since a run that crashed would have skipped TearDown.
        _dir = fs::path(::testing::TempDir()) /
               ("analytics_services_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
};

TEST_F(AnalyticsServicesTest, KitsWriteToTheOpenedJournalAndLaterRunsAppendToIt) {
    const fs::path path = _dir / "analytics.jsonl";
    // Each pass builds its own scene, destroyed before the next begins. Initialize adds one line,
    // so run 1 leaves one line and run 2 leaves two; a journal that truncated the file would leave
    // one again.
    for (int run = 1; run <= 2; ++run) {
        engine::Scene scene;
        AnalyticsServices& services = scene.GetModule<AnalyticsServices>();
        const engine::Status opened = services.OpenJournal(path);
        ASSERT_TRUE(opened) << opened.Error();
        services.GetGameAnalytics().Initialize();
        EXPECT_EQ(ReadLines(path).size(), static_cast<std::size_t>(run));
    }
}

TEST_F(AnalyticsServicesTest, AJournalThatCannotBeOpenedLeavesTheMemoryOneInPlace) {
    engine::Scene scene;
    AnalyticsServices& services = scene.GetModule<AnalyticsServices>();
    // The "missing" directory is never created, so the file inside it cannot be opened.
    const engine::Status opened = services.OpenJournal(_dir / "missing" / "analytics.jsonl");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.Error().find("missing"), std::string::npos) << opened.Error();

    services.GetGameAnalytics().Initialize();
    const auto* memory =
        dynamic_cast<const engine::MemoryAnalyticsJournal*>(&services.GetJournal());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->Lines().size(), 1u);
}

TEST(AnalyticsServicesDeathTest, TheJournalCannotBeSwappedUnderKitsAlreadyBuilt) {
    engine::Scene scene;
    AnalyticsServices& services = scene.GetModule<AnalyticsServices>();
    // Fetching one kit is enough to fix the journal, even with no event sent.
    services.GetFacebook();
    EXPECT_DEATH(services.SetJournal<engine::MemoryAnalyticsJournal>(),
                 "must be chosen before analytics starts");
}

}  // namespace
}  // namespace analytics_test
