#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The first-launch date as the save keeps it ("RegData"): ISO 8601 in UTC, to the whole
// second, e.g. "2026-12-23T10:49:49Z". The form is fixed on purpose, whatever the device's
// language or region: a text written under one locale and read back under another must
// still parse, and two devices must agree on what a save means.
class RegistrationDate {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // "YYYY-MM-DDTHH:MM:SSZ", the time rounded down to its second.
    static std::string ToText(TimePoint time);
    // The time a text in exactly that form stands for. Anything else gives nothing: other
    // separators, a missing "Z", fractions of a second, an offset, a date that does not
    // exist (30 February), hour 24, second 60, or a time the system clock cannot hold.
    static std::optional<TimePoint> Parse(std::string_view text);
    // Whole days from registration to now, truncated toward zero (47 hours give 1). A
    // registration after now (the device's clock was set back) gives 0, not a negative count
    // the analytics services would not take.
    static int DaysSince(TimePoint registration, TimePoint now);
};
