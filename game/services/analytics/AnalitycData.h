#pragma once

#include <cstdint>
#include <limits>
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
// type that keeps insertion order, such as nlohmann::ordered_json, shows them so). Integer
// fields are JSON integers, TotalTimeStorage a JSON number that reads back to the same double.
// Reading requires all five members with numbers of the right kind within the ranges above
// (LastSessionTime may be any integer: the timer treats a date no clock gives as long ago);
// anything else throws nlohmann's exception, which the stored-record handler turns into the
// default record. A damaged record is thus never half believed.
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

// An integer member within least..most. nlohmann alone would also take a real number and
// convert it, which is undefined behaviour for one outside the field's range.
template <class Json, class Int>
Int Integer(const Json& json, const char* member, Int least, Int most) {
    const Json& value = json.at(member);
    if (!value.is_number_integer()) {
        throw Json::type_error::create(302, std::string(member) + " is not an integer", &value);
    }
    const bool inRange =
        value.is_number_unsigned()
            ? value.template get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
            : value.template get<std::int64_t>() >= least &&
                  value.template get<std::int64_t>() <= most;
    if (!inRange) {
        throw Json::out_of_range::create(406, std::string(member) + " is out of range", &value);
    }
    return static_cast<Int>(value.template get<std::int64_t>());
}

// A number of seconds: finite and >= 0.
template <class Json>
double Seconds(const Json& json, const char* member) {
    const Json& value = json.at(member);
    if (!value.is_number()) {
        throw Json::type_error::create(302, std::string(member) + " is not a number", &value);
    }
    const double seconds = value.template get<double>();
    if (!(seconds >= 0.0 && seconds <= std::numeric_limits<double>::max())) {
        throw Json::out_of_range::create(406, std::string(member) + " is out of range", &value);
    }
    return seconds;
}

}  // namespace AnalitycDataReading

template <class Json>
void from_json(const Json& json, AnalitycData& data) {
    namespace read = AnalitycDataReading;
    constexpr std::int64_t kAnyDate = std::numeric_limits<std::int64_t>::max();
    constexpr int kAnyCount = std::numeric_limits<int>::max();
    data.FirstRunDate = read::Integer<Json, std::int64_t>(json, "FirstRunDate", 0, kAnyDate);
    data.TotalTimeStorage = read::Seconds(json, "TotalTimeStorage");
    // The timer reports whole minutes below 600 only (AnalyticsTimerService::MaxTrackingMinutes).
    constexpr int kLastMinute = 599;
    data.LastReportedMinutes =
        read::Integer<Json, int>(json, "LastReportedMinutes", 0, kLastMinute);
    // A minute is reported once the play time reaches it, and saved with that play time, so a
    // reported minute ahead of the total was never written by the timer.
    if (data.LastReportedMinutes > data.TotalTimeStorage / 60.0) {
        throw Json::out_of_range::create(406, "LastReportedMinutes is ahead of TotalTimeStorage",
                                         &json);
    }
    data.SessionsNum = read::Integer<Json, int>(json, "SessionsNum", 0, kAnyCount);
    data.LastSessionTime = read::Integer<Json, std::int64_t>(
        json, "LastSessionTime", std::numeric_limits<std::int64_t>::min(), kAnyDate);
}

}  // namespace Korvan::Analytics
