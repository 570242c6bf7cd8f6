#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "game/services/analytics/AnalitycData.h"
#include "game/services/analytics/UtcTicks.h"

namespace Korvan::Analytics {
namespace {

AnalitycData Played() {
    AnalitycData data;
    data.FirstRunDate = 638'448'912'000'000'000;
    // Not short in decimal: must still read back exactly. At least the 7 minutes reported.
    data.TotalTimeStorage = 7 * 60 + 1.0 / 3.0;
    data.LastReportedMinutes = 7;
    data.SessionsNum = 3;
    data.LastSessionTime = std::numeric_limits<std::int64_t>::max();
    return data;
}

void ExpectSameFields(const AnalitycData& actual, const AnalitycData& expected) {
    EXPECT_EQ(actual.FirstRunDate, expected.FirstRunDate);
    EXPECT_EQ(actual.TotalTimeStorage, expected.TotalTimeStorage);
    EXPECT_EQ(actual.LastReportedMinutes, expected.LastReportedMinutes);
    EXPECT_EQ(actual.SessionsNum, expected.SessionsNum);
    EXPECT_EQ(actual.LastSessionTime, expected.LastSessionTime);
}

TEST(AnalitycDataTest, JsonTextReadsBackToTheSameFields) {
    for (const AnalitycData& data : {AnalitycData{}, Played()}) {
        const std::string text = nlohmann::json(data).dump();
        ExpectSameFields(nlohmann::json::parse(text).get<AnalitycData>(), data);
    }
}

TEST(AnalitycDataTest, MembersAreWrittenInFieldOrderWithIntegersAndADecimal) {
    EXPECT_EQ(nlohmann::ordered_json(AnalitycData{}).dump(),
              R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":0,)"
              R"("SessionsNum":0,"LastSessionTime":0})");
}

TEST(AnalitycDataTest, TextThatIsNotARecordIsRejected) {
    const char* texts[] = {
        R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":0,"SessionsNum":0})",
        (R"({"FirstRunDate":0,"TotalTimeStorage":"long","LastReportedMinutes":0,)"
         R"("SessionsNum":0,"LastSessionTime":0})"),
        R"([0,0.0,0,0,0])",
        // Values no run of the game writes: a real number where an integer belongs (one too
        // large for the field used to be converted, which is undefined), and counts, minutes
        // or play time outside their ranges.
        (R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":0,)"
         R"("SessionsNum":0,"LastSessionTime":6.4e22})"),
        (R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":1.5,)"
         R"("SessionsNum":0,"LastSessionTime":0})"),
        (R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":600,)"
         R"("SessionsNum":0,"LastSessionTime":0})"),
        (R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":0,)"
         R"("SessionsNum":-1,"LastSessionTime":0})"),
        (R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":0,)"
         R"("SessionsNum":2147483648,"LastSessionTime":0})"),
        (R"({"FirstRunDate":-5,"TotalTimeStorage":0.0,"LastReportedMinutes":0,)"
         R"("SessionsNum":0,"LastSessionTime":0})"),
        (R"({"FirstRunDate":0,"TotalTimeStorage":-1.0,"LastReportedMinutes":0,)"
         R"("SessionsNum":0,"LastSessionTime":0})"),
        (R"({"FirstRunDate":0,"TotalTimeStorage":1e999,"LastReportedMinutes":0,)"
         R"("SessionsNum":0,"LastSessionTime":0})"),
        (R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":0,)"
         R"("SessionsNum":0,"LastSessionTime":9223372036854775808})"),
        // The reported minute ahead of the play time it was reported at.
        (R"({"FirstRunDate":0,"TotalTimeStorage":59.9,"LastReportedMinutes":1,)"
         R"("SessionsNum":1,"LastSessionTime":0})"),
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nlohmann::json::parse(text).get<AnalitycData>(), nlohmann::json::exception);
    }
}

// The edges of the ranges still read: an integral total, the last tracked minute, the
// largest count and a date before any clock's (which the timer treats as long ago).
TEST(AnalitycDataTest, ValuesAtTheEdgesOfTheirRangesAreKept) {
    const auto data =
        nlohmann::json::parse(R"({"FirstRunDate":9223372036854775807,"TotalTimeStorage":36000,)"
                              R"("LastReportedMinutes":599,"SessionsNum":2147483647,)"
                              R"("LastSessionTime":-9223372036854775808})")
            .get<AnalitycData>();
    EXPECT_EQ(data.FirstRunDate, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(data.TotalTimeStorage, 36000.0);
    EXPECT_EQ(data.LastReportedMinutes, 599);
    EXPECT_EQ(data.SessionsNum, std::numeric_limits<int>::max());
    EXPECT_EQ(data.LastSessionTime, std::numeric_limits<std::int64_t>::min());
}

// Only the reported minute and the total play time make two records different.
TEST(AnalitycDataTest, CompareToLooksAtTheMinuteAndTheTotalOnly) {
    struct Case {
        const char* changed;
        void (*change)(AnalitycData&);
        int expected;
    };
    const Case cases[] = {
        {"nothing", [](AnalitycData&) {}, 0},
        {"FirstRunDate", [](AnalitycData& d) { d.FirstRunDate += 1; }, 0},
        {"SessionsNum", [](AnalitycData& d) { d.SessionsNum += 1; }, 0},
        {"LastSessionTime", [](AnalitycData& d) { d.LastSessionTime = 5; }, 0},
        {"LastReportedMinutes", [](AnalitycData& d) { d.LastReportedMinutes += 1; }, 1},
        {"LastReportedMinutes down", [](AnalitycData& d) { d.LastReportedMinutes -= 1; }, 1},
        {"TotalTimeStorage", [](AnalitycData& d) { d.TotalTimeStorage += 1e-9; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed);
        AnalitycData other = Played();
        c.change(other);
        EXPECT_EQ(Played().CompareTo(other), c.expected);
        EXPECT_EQ(other.CompareTo(Played()), c.expected);
    }
}

TEST(UtcTicksTest, TicksCountHundredNanosecondsFromTheYearOne) {
    using namespace std::chrono;
    EXPECT_EQ(UtcTicks::FromTimePoint(system_clock::time_point{}), UtcTicks::UnixEpochTicks);
    // 2024-01-01 00:00 UTC, as .NET's DateTime ticks give it.
    EXPECT_EQ(UtcTicks::FromTimePoint(sys_days{year{2024} / January / 1}), 638'396'640'000'000'000);
    EXPECT_EQ(
        UtcTicks::FromTimePoint(sys_days{year{2024} / January / 1} + minutes(5) + nanoseconds(250)),
        638'396'640'000'000'000 + 5 * UtcTicks::TicksPerMinute + 2);
}

}  // namespace
}  // namespace Korvan::Analytics
