#pragma once

#include <cstdint>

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
// Reading requires all five members with numbers of the right kind; anything else throws
// nlohmann's exception, which the stored-record handler turns into the default record.
template <class Json>
void to_json(Json& json, const AnalitycData& data) {
    json = Json::object();
    json["FirstRunDate"] = data.FirstRunDate;
    json["TotalTimeStorage"] = data.TotalTimeStorage;
    json["LastReportedMinutes"] = data.LastReportedMinutes;
    json["SessionsNum"] = data.SessionsNum;
    json["LastSessionTime"] = data.LastSessionTime;
}

template <class Json>
void from_json(const Json& json, AnalitycData& data) {
    json.at("FirstRunDate").get_to(data.FirstRunDate);
    json.at("TotalTimeStorage").get_to(data.TotalTimeStorage);
    json.at("LastReportedMinutes").get_to(data.LastReportedMinutes);
    json.at("SessionsNum").get_to(data.SessionsNum);
    json.at("LastSessionTime").get_to(data.LastSessionTime);
}

}  // namespace Korvan::Analytics
