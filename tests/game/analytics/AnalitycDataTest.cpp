/*
 * Checks how a play-time record survives JSON, how two records compare, and how a clock time
 * becomes ticks. A default record and a filled one go out to text and back, then are matched field
 * by field. Other tests fix the exact text of a default record, the shapes of text that must
 * throw, and which changes CompareTo notices. The tests share no state, since Played builds a
 * fresh record on every call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "game/analytics/AnalitycData.h"
#include "game/analytics/UtcTicks.h"

namespace Korvan::Analytics {
namespace {

AnalitycData Played() {
    AnalitycData data;
    data.FirstRunDate = 638'448'912'000'000'000;
    data.TotalTimeStorage = 0.1 + 0.2;  // not short in decimal: must still read back exactly
    data.LastReportedMinutes = 7;
    data.SessionsNum = 3;
    // The largest 64-bit value has no exact double, so a JSON path that went through floating
    // point would change it.
    data.LastSessionTime = std::numeric_limits<std::int64_t>::max();
    return data;
}

void ExpectSameFields(const AnalitycData& actual, const AnalitycData& expected) {
    EXPECT_EQ(actual.FirstRunDate, expected.FirstRunDate);
    // Exact equality on purpose: a tolerance would hide digits lost in the text.
    EXPECT_EQ(actual.TotalTimeStorage, expected.TotalTimeStorage);
    EXPECT_EQ(actual.LastReportedMinutes, expected.LastReportedMinutes);
    EXPECT_EQ(actual.SessionsNum, expected.SessionsNum);
    EXPECT_EQ(actual.LastSessionTime, expected.LastSessionTime);
}

TEST(AnalitycDataTest, JsonTextReadsBackToTheSameFields) {
    for (const AnalitycData& data : {AnalitycData{}, Played()}) {
        const std::string text = nlohmann::json(data).dump();
        // Fields are compared one by one because CompareTo ignores three of them.
        ExpectSameFields(nlohmann::json::parse(text).get<AnalitycData>(), data);
    }
}

TEST(AnalitycDataTest, MembersAreWrittenInFieldOrderWithIntegersAndADecimal) {
    // ordered_json keeps insertion order, while plain json would sort the keys by name.
    EXPECT_EQ(nlohmann::ordered_json(AnalitycData{}).dump(),
              R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":0,)"
              R"("SessionsNum":0,"LastSessionTime":0})");
}

TEST(AnalitycDataTest, TextThatIsNotARecordIsRejected) {
    // In turn: LastSessionTime is missing, the total is a string, and the values sit in an array.
    // All three parse as valid JSON, so the throw has to come from the conversion.
    const char* texts[] = {
        R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":0,"SessionsNum":0})",
        R"({"FirstRunDate":0,"TotalTimeStorage":"long","LastReportedMinutes":0,)"
        R"("SessionsNum":0,"LastSessionTime":0})",
        R"([0,0.0,0,0,0])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nlohmann::json::parse(text).get<AnalitycData>(), nlohmann::json::exception);
    }
}

// Only the reported minute and the total play time make two records different.
TEST(AnalitycDataTest, CompareToLooksAtTheMinuteAndTheTotalOnly) {
    struct Case {
        const char* changed;
        void (*change)(AnalitycData&);
        int expected;
    };
    // LastSessionTime is assigned, not incremented, because Played already holds the maximum and
    // adding one would overflow.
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
        // Swapped operands must also give 1, whether the minute went from 7 to 8 or to 6, so the
        // result tells difference, not order, and can't be used for sorting.
        EXPECT_EQ(other.CompareTo(Played()), c.expected);
    }
}

TEST(UtcTicksTest, TicksCountHundredNanosecondsFromTheYearOne) {
    using namespace std::chrono;
    EXPECT_EQ(UtcTicks::FromTimePoint(system_clock::time_point{}), UtcTicks::UnixEpochTicks);
    // 2024-01-01 00:00 UTC, as .NET's DateTime ticks give it.
    EXPECT_EQ(UtcTicks::FromTimePoint(sys_days{year{2024} / January / 1}), 638'396'640'000'000'000);
    // 250 ns is two and a half ticks, and the part tick is dropped, hence the 2.
    EXPECT_EQ(
        UtcTicks::FromTimePoint(sys_days{year{2024} / January / 1} + minutes(5) + nanoseconds(250)),
        638'396'640'000'000'000 + 5 * UtcTicks::TicksPerMinute + 2);
}

}  // namespace
}  // namespace Korvan::Analytics
