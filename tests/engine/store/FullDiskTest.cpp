#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/SqliteSettingsStore.h"
#include "tests/support/SmallFileSystem.h"

namespace engine {
namespace {

using testing::HasSubstr;

// A disk that fills up mid-game: every failed write is reported as a full disk and kept in
// memory, and once there is room again the next write brings the file up to date.
TEST(FullDiskTest, FailedWritesAreReportedKeptAndCaughtUpWhenSpaceReturns) {
    const test::SmallFileSystem disk;
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    const auto file = disk.Path() / "prefs.sqlite";
    std::vector<std::string> reports;
    {
        auto opened = SqliteSettingsStore::Open(file);
        ASSERT_TRUE(opened) << opened.Error();
        SqliteSettingsStore& store = *opened.Value();
        store.SetErrorHandler([&](const std::string& message) { reports.push_back(message); });
        store.SetInt("MoneyCount", 10);
        disk.Fill();
        // Each change is a page of journal, a block the full disk no longer has.
        const std::string big(300, 'x');
        for (int i = 0; i < 20; ++i) {
            store.SetString("note" + std::to_string(i), big);
        }
        store.SetInt("MoneyCount", 500);
        ASSERT_GT(store.FailedWrites(), 0) << "the disk never filled";
        EXPECT_TRUE(store.DiskFull());
        EXPECT_GT(store.UnsavedKeys(), 0u);
        ASSERT_FALSE(reports.empty());
        EXPECT_THAT(reports.front(), HasSubstr(file.string()));
        EXPECT_EQ(store.GetInt("MoneyCount"), 500) << "memory keeps the value";

        disk.Free();
        store.SetInt("MoneyCount", 600);
        EXPECT_EQ(store.UnsavedKeys(), 0u) << "the next write caught up on the others";
    }
    auto reopened = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(reopened) << reopened.Error();
    EXPECT_EQ(reopened.Value()->GetInt("MoneyCount"), 600);
    EXPECT_EQ(reopened.Value()->GetString("note19"), std::string(300, 'x'));
}

}  // namespace
}  // namespace engine
