#include "game/flow/startup/RegistrationDate.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

constexpr std::size_t kTextLength = 20;  // "2026-12-23T10:49:49Z"

// The number written in text[begin, begin + length), or -1 unless all of it is digits.
int Digits(std::string_view text, std::size_t begin, std::size_t length) {
    int value = 0;
    for (std::size_t i = begin; i < begin + length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string RegistrationDate::ToText(TimePoint time) {
    const sys_seconds second = std::chrono::floor<seconds>(time);
    const sys_days day = std::chrono::floor<days>(second);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{second - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<RegistrationDate::TimePoint> RegistrationDate::Parse(std::string_view text) {
    if (text.size() != kTextLength) {
        return std::nullopt;
    }
    constexpr std::array<std::pair<std::size_t, char>, 6> kSeparators{
        {{4, '-'}, {7, '-'}, {10, 'T'}, {13, ':'}, {16, ':'}, {19, 'Z'}}};
    for (const auto& [at, separator] : kSeparators) {
        if (text[at] != separator) {
            return std::nullopt;
        }
    }
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    // Worked out in seconds, which reach far past year 9999; the system clock's own unit
    // reaches only about 292 years either side of 1970, so the range is checked before the
    // conversion could overflow.
    const sys_seconds parsed =
        sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) + seconds(second);
    const sys_seconds earliest = std::chrono::ceil<seconds>(TimePoint::min());
    const sys_seconds latest = std::chrono::floor<seconds>(TimePoint::max());
    if (parsed < earliest || parsed > latest) {
        return std::nullopt;
    }
    return std::chrono::time_point_cast<TimePoint::duration>(parsed);
}

int RegistrationDate::DaysSince(TimePoint registration, TimePoint now) {
    // In whole seconds: the difference of two far-apart times in the clock's own unit could
    // overflow. A registration read from the save is a whole second, so dropping the
    // fraction of now never moves the result across a day.
    const seconds elapsed =
        std::chrono::floor<seconds>(now) - std::chrono::floor<seconds>(registration);
    const auto wholeDays = std::chrono::duration_cast<days>(elapsed).count();
    return static_cast<int>(std::max<decltype(wholeDays)>(wholeDays, 0));
}
