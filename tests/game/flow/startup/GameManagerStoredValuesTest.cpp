#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "tests/game/flow/startup/StartupFixture.h"

namespace startup_test {
namespace {

constexpr const char* kNow = "2026-12-23T10:49:49Z";  // StartupTest::kInstallTime

// What the launch finds under "RegData", and what it makes of it.
struct RegDataCase {
    const char* name;
    std::optional<std::string> stored;  // nullopt: the key is absent
    std::string storedAfter;
    int days;
    bool warned;
};

void PrintTo(const RegDataCase& c, std::ostream* out) {
    *out << c.name;
}

class RegDataTest : public StartupTest, public testing::WithParamInterface<RegDataCase> {};

TEST_P(RegDataTest, TheFirstLaunchDateIsKeptOrSetToNow) {
    const RegDataCase& c = GetParam();
    if (c.stored) {
        store.SetString("RegData", *c.stored);
    }
    StartupLaunch& game = Launch();
    EXPECT_EQ(StoredText("RegData"), c.storedAfter);
    EXPECT_EQ(game.manager->DayAfterReg(), c.days);
    EXPECT_EQ(game.GameStarts(), (std::vector<std::pair<int, int>>{{0, c.days}}));
    const std::string warning = "is not a date; the first launch is taken to be now";
    EXPECT_EQ(game.log.Contains(warning, engine::LogLevel::Warning), c.warned);
    if (c.warned) {
        EXPECT_TRUE(game.log.Contains(*c.stored, engine::LogLevel::Warning));
    }
}

// The clock reads 2026-12-23 10:49:49.250 UTC.
INSTANTIATE_TEST_SUITE_P(
    Stored, RegDataTest,
    testing::Values(
        RegDataCase{"Absent", std::nullopt, kNow, 0, false},
        RegDataCase{"Empty", "", kNow, 0, false},
        // Texts in the device's own culture, as an older build wrote them, or junk.
        RegDataCase{"DayFirstLocale", "23.12.2026 10:49:49", kNow, 0, true},
        RegDataCase{"MonthFirstLocale", "12/21/2026 10:49:49 AM", kNow, 0, true},
        RegDataCase{"Junk", "yesterday", kNow, 0, true},
        RegDataCase{"NoSuchDay", "2026-02-30T10:00:00Z", kNow, 0, true},
        // Dates in the game's own form are kept; the days are truncated toward zero.
        RegDataCase{"ADayAgo", "2026-12-22T10:49:49Z", "2026-12-22T10:49:49Z", 1, false},
        RegDataCase{"OneSecondShortOfTwoDays", "2026-12-21T10:49:50Z", "2026-12-21T10:49:50Z", 1,
                    false},
        RegDataCase{"TwoDaysAgo", "2026-12-21T10:49:49Z", "2026-12-21T10:49:49Z", 2, false},
        RegDataCase{"AYearAgo", "2025-12-23T10:49:49Z", "2025-12-23T10:49:49Z", 365, false},
        // The clock was set back past the first launch: kept, but no negative days.
        RegDataCase{"InTheFuture", "2027-01-01T00:00:00Z", "2027-01-01T00:00:00Z", 0, false}),
    [](const testing::TestParamInfo<RegDataCase>& param) { return std::string(param.param.name); });

TEST_F(StartupTest, AReplacedDateIsKeptByTheNextLaunch) {
    store.SetString("RegData", "23.12.2026 10:49:49");
    Launch();
    now += std::chrono::hours(24 * 3 + 5);
    StartupLaunch& game = Launch();
    EXPECT_EQ(StoredText("RegData"), kNow);
    EXPECT_EQ(game.manager->DayAfterReg(), 3);
    EXPECT_FALSE(game.log.Contains("is not a date"));
}

// "SessionNumber" as found and as this launch stores it.
struct SessionCase {
    const char* name;
    std::optional<int> stored;
    int session;
};

void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.name;
}

class SessionNumberTest : public StartupTest, public testing::WithParamInterface<SessionCase> {};

TEST_P(SessionNumberTest, TheLaunchIsCounted) {
    const SessionCase& c = GetParam();
    if (c.stored) {
        store.SetInt("SessionNumber", *c.stored);
    }
    StartupLaunch& game = Launch();
    EXPECT_EQ(StoredInt("SessionNumber"), c.session);
    EXPECT_EQ(game.manager->SessionNumber(), c.session);
    EXPECT_EQ(game.GameStarts(), (std::vector<std::pair<int, int>>{{c.session, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Stored, SessionNumberTest,
                         testing::Values(SessionCase{"Absent", std::nullopt, 0},
                                         SessionCase{"NoEarlierLaunch", -1, 0},
                                         SessionCase{"FourEarlierLaunches", 4, 5},
                                         // Values the game never writes: no negative session
                                         // reaches analytics, and the count does not wrap round.
                                         SessionCase{"BelowMinusOne", -7, 0},
                                         SessionCase{"AtTheTop", std::numeric_limits<int>::max(),
                                                     std::numeric_limits<int>::max()}),
                         [](const testing::TestParamInfo<SessionCase>& param) {
                             return std::string(param.param.name);
                         });

// The keys of a fresh installation, as the first launch leaves them before the pick and
// after it.
TEST_F(StartupTest, AFreshInstallationStoresTheStartUpKeys) {
    ASSERT_FALSE(store.HasKey("AvatarIsMale"));
    StartupLaunch& game = Launch();
    EXPECT_EQ(store.ReadAll().at("AvatarIsMale").Type(), engine::StoredType::Int);
    EXPECT_EQ(store.ReadAll().at("SessionNumber").Type(), engine::StoredType::Int);
    EXPECT_EQ(store.ReadAll().at("RegData").Type(), engine::StoredType::Text);
    EXPECT_EQ(StoredInt("AvatarIsMale"), -1);
    // Written with a "save value" line, as every stored value is.
    EXPECT_TRUE(game.log.Contains("SessionNumber save value 0!"));
    EXPECT_TRUE(game.log.Contains(std::string("RegData save value ") + kNow + "!"));
    game.femaleButton->Press();
    EXPECT_EQ(StoredInt("AvatarIsMale"), 1);
    EXPECT_TRUE(game.log.Contains("AvatarIsMale save value 1!"));
}

}  // namespace
}  // namespace startup_test
