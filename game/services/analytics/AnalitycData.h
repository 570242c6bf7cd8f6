#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Korvan::Analytics {

// The play-time record kept under "AnalitycTimer" as JSON text. All fields are 0 in a new
// installation.
//
// CompareTo looks at LastReportedMinutes and TotalTimeStorage only, so setting a record that
// differs in its dates or session count alone writes nothing; the timer changes the record in
// place and saves it explicitly instead.
struct AnalitycData {
    // UTC time of the first Begin, in ticks of 100 ns since 0001-01-01; 0 = not yet set.
    std::int64_t FirstRunDate = 0;
    // Total play time up to the end of the last session, seconds, >= 0.
    double TotalTimeStorage = 0.0;
    // The last whole minute of play time that was reported, minutes, 0..599.
    int LastReportedMinutes = 0;
    // Sessions so far, >= 0; a new one begins after 5 minutes or more away.
    int SessionsNum = 0;
    // UTC time the last session ended, in ticks as FirstRunDate; 0 = never.
    std::int64_t LastSessionTime = 0;

    // 0 when LastReportedMinutes and TotalTimeStorage are both equal, else 1.
    int CompareTo(const AnalitycData& other) const;
};

// The JSON form: an object with the five members, written in the order of the fields (a JSON
// type that keeps insertion order, such as nlohmann::ordered_json, shows them so; the store
// writes it so). Integer fields are JSON integers, TotalTimeStorage a JSON number that reads
// back to the same double.
//
// Reading takes the members by name, in any order, and keeps every member it can read: a
// member that is absent, of another kind or outside its range below reads as its default
// (0) while the others keep their values, so a record damaged in one member still holds the
// first run date, the sessions and the play time. LastSessionTime may be any integer (the
// timer treats a date no clock gives as long ago). The members are not checked against each
// other: a reported minute ahead of the stored total is what a session that was killed
// leaves, and the timer reports from the total again as play goes on. Only text that is not
// a JSON object throws nlohmann's exception, which the stored-record handler turns into the
// default record.
template <class Json>
void to_json(Json& json, const AnalitycData& data) {
    json = Json::object();
    json["FirstRunDate"] = data.FirstRunDate;
    json["TotalTimeStorage"] = data.TotalTimeStorage;
    json["LastReportedMinutes"] = data.LastReportedMinutes;
    json["SessionsNum"] = data.SessionsNum;
    json["LastSessionTime"] = data.LastSessionTime;
}

namespace AnalitycDataReading {

// An integer member within least..most; none when it is absent, not an integer or out of
// range. nlohmann alone would also take a real number and convert it, which is undefined
// behaviour for one outside the field's range.
template <class Json, class Int>
std::optional<Int> Integer(const Json& json, const char* member, Int least, Int most) {
    const auto found = json.find(member);
    if (found == json.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    const bool inRange =
        found->is_number_unsigned()
            ? found->template get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
            : found->template get<std::int64_t>() >= least &&
                  found->template get<std::int64_t>() <= most;
    if (!inRange) {
        return std::nullopt;
    }
    return static_cast<Int>(found->template get<std::int64_t>());
}

// A number of seconds, finite and >= 0; none otherwise.
template <class Json>
std::optional<double> Seconds(const Json& json, const char* member) {
    const auto found = json.find(member);
    if (found == json.end() || !found->is_number()) {
        return std::nullopt;
    }
    const double seconds = found->template get<double>();
    if (!(seconds >= 0.0 && seconds <= std::numeric_limits<double>::max())) {
        return std::nullopt;
    }
    return seconds;
}

}  // namespace AnalitycDataReading

template <class Json>
void from_json(const Json& json, AnalitycData& data) {
    namespace read = AnalitycDataReading;
    if (!json.is_object()) {
        throw Json::type_error::create(302, "the record is not a JSON object", &json);
    }
    constexpr std::int64_t kAnyDate = std::numeric_limits<std::int64_t>::max();
    constexpr int kAnyCount = std::numeric_limits<int>::max();
    // The timer reports whole minutes below 600 only (AnalyticsTimerService::MaxTrackingMinutes).
    constexpr int kLastMinute = 599;
    const AnalitycData defaults;
    data.FirstRunDate = read::Integer<Json, std::int64_t>(json, "FirstRunDate", 0, kAnyDate)
                            .value_or(defaults.FirstRunDate);
    data.TotalTimeStorage =
        read::Seconds(json, "TotalTimeStorage").value_or(defaults.TotalTimeStorage);
    data.LastReportedMinutes = read::Integer<Json, int>(json, "LastReportedMinutes", 0, kLastMinute)
                                   .value_or(defaults.LastReportedMinutes);
    data.SessionsNum =
        read::Integer<Json, int>(json, "SessionsNum", 0, kAnyCount).value_or(defaults.SessionsNum);
    data.LastSessionTime =
        read::Integer<Json, std::int64_t>(json, "LastSessionTime",
                                          std::numeric_limits<std::int64_t>::min(), kAnyDate)
            .value_or(defaults.LastSessionTime);
}

}  // namespace Korvan::Analytics
