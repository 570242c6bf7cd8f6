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

// Members are found by name: the order they were written in does not matter.
TEST(AnalitycDataTest, MembersReadInAnyOrder) {
    const char* texts[] = {
        (R"({"FirstRunDate":638448912000000000,"TotalTimeStorage":420.5,)"
         R"("LastReportedMinutes":7,"SessionsNum":3,"LastSessionTime":99})"),
        (R"({"FirstRunDate":638448912000000000,"LastReportedMinutes":7,"LastSessionTime":99,)"
         R"("SessionsNum":3,"TotalTimeStorage":420.5})"),
        (R"({"LastSessionTime":99,"SessionsNum":3,"LastReportedMinutes":7,)"
         R"("TotalTimeStorage":420.5,"FirstRunDate":638448912000000000})"),
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto data = nlohmann::ordered_json::parse(text).get<AnalitycData>();
        EXPECT_EQ(data.FirstRunDate, 638'448'912'000'000'000);
        EXPECT_EQ(data.TotalTimeStorage, 420.5);
        EXPECT_EQ(data.LastReportedMinutes, 7);
        EXPECT_EQ(data.SessionsNum, 3);
        EXPECT_EQ(data.LastSessionTime, 99);
    }
}

TEST(AnalitycDataTest, TextThatIsNotAnObjectIsRejected) {
    for (const char* text : {R"([0,0.0,0,0,0])", "7", R"("record")", "null", "true"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nlohmann::json::parse(text).get<AnalitycData>(), nlohmann::json::exception);
    }
}

// One member that cannot be read reads as its default (0); the other four keep their values.
// Nothing is checked across members: a reported minute ahead of the play time (what a killed
// session leaves) is kept as it is.
TEST(AnalitycDataTest, AMemberThatCannotBeReadTakesItsDefaultAndTheOthersAreKept) {
    const auto with = [](const char* member, nlohmann::json value) {
        nlohmann::json json = Played();
        if (value.is_discarded()) {
            json.erase(member);
        } else {
            json[member] = std::move(value);
        }
        return json;
    };
    const nlohmann::json missing(nlohmann::json::value_t::discarded);
    struct Case {
        const char* what;
        const char* member;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"no FirstRunDate", "FirstRunDate", missing},
        {"no TotalTimeStorage", "TotalTimeStorage", missing},
        {"no LastReportedMinutes", "LastReportedMinutes", missing},
        {"no SessionsNum", "SessionsNum", missing},
        {"no LastSessionTime", "LastSessionTime", missing},
        {"text for seconds", "TotalTimeStorage", "long"},
        // A real number where an integer belongs (one too large for the field used to be
        // converted, which is undefined), and values outside the field's range.
        {"real date", "LastSessionTime", 6.4e22},
        {"real minute", "LastReportedMinutes", 1.5},
        {"minute past tracking", "LastReportedMinutes", 600},
        {"negative count", "SessionsNum", -1},
        {"count past int", "SessionsNum", 2147483648LL},
        {"negative first run", "FirstRunDate", -5},
        {"negative seconds", "TotalTimeStorage", -1.0},
        {"date past int64", "LastSessionTime", 9223372036854775808ULL},
        {"an object inside", "FirstRunDate", nlohmann::json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const nlohmann::json json = with(c.member, c.value);
        const AnalitycData read = json.get<AnalitycData>();
        nlohmann::json expected = Played();
        expected[c.member] = nlohmann::json(AnalitycData{})[c.member];
        ExpectSameFields(read, expected.get<AnalitycData>());
    }

    AnalitycData ahead = Played();
    ahead.TotalTimeStorage = 59.9;
    ahead.LastReportedMinutes = 3;
    ExpectSameFields(nlohmann::json(ahead).get<AnalitycData>(), ahead);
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
