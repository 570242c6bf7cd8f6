#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "game/flow/startup/RegistrationDate.h"

namespace {

using std::chrono::sys_days;
using TimePoint = RegistrationDate::TimePoint;
using namespace std::chrono_literals;

TimePoint At(std::chrono::year_month_day date, std::chrono::nanoseconds sinceMidnight) {
    return TimePoint(sys_days(date).time_since_epoch() + sinceMidnight);
}

// Times and the text they are written as; the text reads back as the time to the second.
struct TextCase {
    TimePoint time;
    const char* text;
};

TEST(RegistrationDateTest, TheTextRoundTripsToTheSecond) {
    const TextCase cases[] = {
        {At(2026y / 12 / 23, 10h + 49min + 49s), "2026-12-23T10:49:49Z"},
        {At(2026y / 12 / 23, 10h + 49min + 49s + 999'999'999ns), "2026-12-23T10:49:49Z"},
        {At(1970y / 1 / 1, 0s), "1970-01-01T00:00:00Z"},
        // Before 1970 the clock counts down from zero: still rounded down to the second.
        {At(1969y / 12 / 31, 23h + 59min + 59s + 500ms), "1969-12-31T23:59:59Z"},
        {At(2024y / 2 / 29, 23h + 59min + 59s), "2024-02-29T23:59:59Z"},
        {At(2000y / 1 / 1, 1s), "2000-01-01T00:00:01Z"},
        {At(2262y / 1 / 1, 0s), "2262-01-01T00:00:00Z"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = RegistrationDate::ToText(c.time);
        EXPECT_EQ(text, c.text);
        const std::optional<TimePoint> parsed = RegistrationDate::Parse(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, std::chrono::floor<std::chrono::seconds>(c.time));
        EXPECT_EQ(RegistrationDate::ToText(*parsed), text);
    }
}

TEST(RegistrationDateTest, OnlyTheGamesOwnFormParses) {
    const char* rejected[] = {
        "",
        "2026-12-23",
        "2026-12-23 10:49:49Z",       // a space for the T
        "2026-12-23T10:49:49",        // no Z: not said to be UTC
        "2026-12-23T10:49:49+00:00",  // an offset
        "2026-12-23T10:49:49.5Z",     // a fraction of a second
        "2026-12-23t10:49:49z",
        " 2026-12-23T10:49:49Z",
        "2026-12-23T10:49:49Z ",
        "2026-1-23T10:49:49Z0",
        "+026-12-23T10:49:49Z",
        "2026-12-2xT10:49:49Z",
        "23.12.2026 10:49:49Z",
        "12/23/2026 10:49:49Z",
        "2026-13-01T00:00:00Z",  // no month 13
        "2026-00-01T00:00:00Z",
        "2026-12-00T00:00:00Z",
        "2026-02-29T00:00:00Z",  // not a leap year
        "2026-04-31T00:00:00Z",
        "2026-12-23T24:00:00Z",
        "2026-12-23T10:60:00Z",
        "2026-12-23T10:49:60Z",  // no leap seconds
        "9999-12-31T23:59:59Z",  // beyond what the system clock holds
        "1000-01-01T00:00:00Z",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(RegistrationDate::Parse(text).has_value());
    }
}

TEST(RegistrationDateTest, DaysAreWholeAndNeverNegative) {
    struct Case {
        std::chrono::seconds elapsed;
        int days;
    };
    const TimePoint registered = At(2026y / 12 / 23, 10h);
    const Case cases[] = {
        {0s, 0},          {47h, 1}, {24h - 1s, 0}, {24h, 1},          {48h, 2},
        {365 * 24h, 365}, {-1s, 0}, {-47h, 0},     {-(24h * 400), 0}, {24h * 365 * 200, 73'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed.count());
        EXPECT_EQ(RegistrationDate::DaysSince(registered, registered + c.elapsed), c.days);
    }
    // Far apart at both ends of what the clock holds: counted without overflowing.
    const TimePoint earliest = *RegistrationDate::Parse("1700-01-01T00:00:00Z");
    const TimePoint latest = *RegistrationDate::Parse("2250-01-01T00:00:00Z");
    EXPECT_EQ(RegistrationDate::DaysSince(earliest, latest),
              (sys_days(2250y / 1 / 1) - sys_days(1700y / 1 / 1)).count());
}

}  // namespace
