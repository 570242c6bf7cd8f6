/*
 * Checks how a save's settings are printed as JSON, through the result code and the two streams
 * that DumpPrefs is given. The fixture hands each test an empty directory, and the tests put a
 * good save, no save or a damaged one into it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/session/PrefsDump.h"
#include "engine/store/SqliteSettingsStore.h"

namespace {

class PrefsDumpTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("pawclinic-dump-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PrefsDumpTest, PrintsEveryKeySortedWithItsTypeAndValue) {
    {
        // The inner block closes the store before DumpPrefs opens the same file.
        auto store = engine::SqliteSettingsStore::Open(dir / "prefs.sqlite");
        ASSERT_TRUE(store) << store.Error();
        store.Value()->SetInt("MoneyCount", 120);
        store.Value()->SetString("RegData", "2026-12-23T09:10:00Z");
        store.Value()->SetFloat("Volume", 0.5f);
    }
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(app::DumpPrefs(dir, out, err), 0) << err.str();
    const nlohmann::json dump = nlohmann::json::parse(out.str());
    // 0.5 has an exact binary form, so the float compares equal after the trip through the store
    // and the text.
    EXPECT_EQ(dump, nlohmann::json::parse(R"({
        "MoneyCount": {"type": "int", "value": 120},
        "RegData": {"type": "text", "value": "2026-12-23T09:10:00Z"},
        "Volume": {"type": "float", "value": 0.5}})"));
    // Comparing parsed objects ignores the order of keys, so the sorting is checked on the raw
    // text.
    EXPECT_LT(out.str().find("MoneyCount"), out.str().find("RegData"));
}

TEST_F(PrefsDumpTest, AnAbsentSaveIsAnEmptyObjectAndCreatesNothing) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::DumpPrefs(dir, out, err), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json::object());
    // Fails if the dump leaves a new database file behind when it looks for a save that is not
    // there.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(PrefsDumpTest, ADamagedSaveFailsNamingTheFileAndIsLeftAlone) {
    const std::string garbage = "this is not a database, just some bytes";
    std::ofstream(dir / "prefs.sqlite") << garbage;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::DumpPrefs(dir, out, err), 1);
    EXPECT_NE(err.str().find("prefs.sqlite"), std::string::npos) << err.str();
    std::ifstream in(dir / "prefs.sqlite");
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Byte for byte the same: a dump must not repair or replace a file it cannot read.
    EXPECT_EQ(after, garbage);
}

}  // namespace
