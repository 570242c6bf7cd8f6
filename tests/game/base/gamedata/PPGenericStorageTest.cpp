/*
 * Checks that a struct kept under one preference key is stored as JSON text, read back by field
 * name and compared through its own CompareTo. The tests build a PPGenericStorage on the fixture's
 * registry, then look at the counting store for the text and at the memory log for the lines.
 * Creation itself already writes and logs, so a test that judges a later step calls ResetCounts in
 * between. TimerRecord brings what the storage works with here: a default, a comparison and a pair
 * of JSON converters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/base/gamedata/PPGenericStorage.h"
#include "tests/game/base/gamedata/PlayerPrefsFixture.h"

namespace Korvan::GameData::PPSave::testing {
namespace {

// A play-time record like the one the game keeps: its comparison looks at two fields only.
struct TimerRecord {
    std::int64_t FirstRunDate = 0;  // ticks
    double TotalTimeStorage = 0.0;  // seconds
    int LastReportedMinutes = 0;    // minutes
    int SessionsNum = 0;            // count

    // Minutes decide first and seconds only break a tie: 1 minute with 0.0 seconds ranks above 0
    // minutes with 125.5. Records that differ only in FirstRunDate or SessionsNum give 0, which
    // the storage's setter takes as "no change".
    int CompareTo(const TimerRecord& other) const {
        if (LastReportedMinutes != other.LastReportedMinutes) {
            return LastReportedMinutes < other.LastReportedMinutes ? -1 : 1;
        }
        if (TotalTimeStorage != other.TotalTimeStorage) {
            return TotalTimeStorage < other.TotalTimeStorage ? -1 : 1;
        }
        return 0;
    }
};

// Written field by field, so the store keeps the fields' order; read by name.
template <class Json>
void to_json(Json& json, const TimerRecord& record) {
    json = Json::object();
    // With ordered_json the order of these assignments is the order in the stored text, so moving
    // one breaks the exact strings expected below; plain nlohmann::json would sort the keys
    // instead.
    json["FirstRunDate"] = record.FirstRunDate;
    json["TotalTimeStorage"] = record.TotalTimeStorage;
    json["LastReportedMinutes"] = record.LastReportedMinutes;
    json["SessionsNum"] = record.SessionsNum;
}

template <class Json>
void from_json(const Json& json, TimerRecord& record) {
    // at() throws on a missing key and get_to() on a value of the wrong kind. Fields read before
    // the failing one have been overwritten by then, so a record that threw must not be used.
    json.at("FirstRunDate").get_to(record.FirstRunDate);
    json.at("TotalTimeStorage").get_to(record.TotalTimeStorage);
    json.at("LastReportedMinutes").get_to(record.LastReportedMinutes);
    json.at("SessionsNum").get_to(record.SessionsNum);
}

constexpr const char* kDefaultJson =
    R"({"FirstRunDate":0,"TotalTimeStorage":0.0,"LastReportedMinutes":0,"SessionsNum":0})";

TEST_F(PlayerPrefsTest, RecordOnAnAbsentKeyStoresTheDefaultAsJson) {
    const PPGenericStorage<TimerRecord> timer(_registry, "AnalitycTimer", TimerRecord{});
    EXPECT_EQ(_store.GetString("AnalitycTimer", ""), kDefaultJson);
    EXPECT_EQ(timer.Value().SessionsNum, 0);
    // -1 is the code of a type without one of its own; creation then logs the grey note checked
    // below, with the type's name but not its namespace.
    EXPECT_EQ(timer.TypeCode(), -1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text,
              "<color=#7F7F7F>TimerRecord is wrong type for PlayerPrefs! Если так задумано и "
              "нет конфликтов - все нормально, забей</color>");
}

// Stored in alphabetical order (as earlier versions wrote it) or in the record's own, a
// record reads back the same, and is written again in its own order.
TEST_F(PlayerPrefsTest, RecordReadsBackInEitherOrderAndIsWrittenInItsDeclaredOrder) {
    for (const char* stored : {R"({"FirstRunDate":638500000000000000,"LastReportedMinutes":3,)"
                               R"("SessionsNum":2,"TotalTimeStorage":125.5})",
                               R"({"FirstRunDate":638500000000000000,"TotalTimeStorage":125.5,)"
                               R"("LastReportedMinutes":3,"SessionsNum":2})"}) {
        SCOPED_TRACE(stored);
        _store.SetString("AnalitycTimer", stored);
        PPGenericStorage<TimerRecord> timer(_registry, "AnalitycTimer", TimerRecord{});

        // At this size a double can no longer tell neighbouring ticks apart, so the value has to
        // stay a 64-bit integer all the way through the JSON.
        EXPECT_EQ(timer.Value().FirstRunDate, 638500000000000000);
        EXPECT_EQ(timer.Value().LastReportedMinutes, 3);
        EXPECT_EQ(timer.Value().SessionsNum, 2);
        EXPECT_EQ(timer.Value().TotalTimeStorage, 125.5);
        // Creation writes back what it has read, so alphabetical text is already replaced by the
        // declared order before any value is set.
        EXPECT_EQ(_store.GetString("AnalitycTimer", ""),
                  R"({"FirstRunDate":638500000000000000,"TotalTimeStorage":125.5,)"
                  R"("LastReportedMinutes":3,"SessionsNum":2})");

        TimerRecord next = timer.Value();
        // 125.5 to 180.0 changes a compared field, so the setter sees a new value and writes the
        // whole record.
        next.TotalTimeStorage = 180.0;
        timer.Value(next);
        EXPECT_EQ(_store.GetString("AnalitycTimer", ""),
                  R"({"FirstRunDate":638500000000000000,"TotalTimeStorage":180.0,)"
                  R"("LastReportedMinutes":3,"SessionsNum":2})");
    }
}

TEST_F(PlayerPrefsTest, RecordSetLogsItsJson) {
    PPGenericStorage<TimerRecord> timer(_registry, "AnalitycTimer", TimerRecord{});
    ResetCounts();
    TimerRecord next;
    next.LastReportedMinutes = 1;
    timer.Value(next);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text,
              SaveLine("AnalitycTimer", R"({"FirstRunDate":0,"TotalTimeStorage":0.0,)"
                                        R"("LastReportedMinutes":1,"SessionsNum":0})"));
}

TEST_F(PlayerPrefsTest, RecordSetWithOnlyUncomparedFieldsChangedWritesNothing) {
    PPGenericStorage<TimerRecord> timer(_registry, "AnalitycTimer", TimerRecord{});
    ResetCounts();
    TimerRecord next = timer.Value();
    // SessionsNum goes from 0 to 4 but CompareTo still gives 0, so the setter drops the new record
    // entirely and even memory keeps 0. Changes to such fields need EditValue and Save.
    next.SessionsNum = 4;
    timer.Value(next);
    EXPECT_EQ(_store.writes, 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(timer.Value().SessionsNum, 0);
}

TEST_F(PlayerPrefsTest, RecordChangedInPlaceIsWrittenBySave) {
    PPGenericStorage<TimerRecord> timer(_registry, "AnalitycTimer", TimerRecord{});
    ResetCounts();

    // EditValue gives access to the held record itself, so these changes skip the comparison, the
    // write and the log line; Save then writes the record as it stands.
    timer.EditValue().SessionsNum = 4;
    timer.EditValue().FirstRunDate = 77;
    EXPECT_EQ(_store.writes, 0);
    timer.Save();

    EXPECT_EQ(
        _store.GetString("AnalitycTimer", ""),
        R"({"FirstRunDate":77,"TotalTimeStorage":0.0,"LastReportedMinutes":0,"SessionsNum":4})");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PlayerPrefsTest, RecordTextThatDoesNotDecodeGivesTheDefaultWithAWarning) {
    TimerRecord fallback;
    // A count of 1 tells the fallback apart from a zero-filled TimerRecord.
    fallback.SessionsNum = 1;
    // The cases fail at different stages: the first two are not JSON, "[]" is not an object, "{}"
    // lacks the fields, and the last holds text where a number belongs.
    for (const char* stored : {"not json", "", "[]", "{}",
                               R"({"FirstRunDate":0,"LastReportedMinutes":"x",)"
                               R"("SessionsNum":0,"TotalTimeStorage":0.0})"}) {
        _store.SetString("AnalitycTimer", stored);
        ResetCounts();
        const PPGenericStorage<TimerRecord> timer(_registry, "AnalitycTimer", fallback);

        EXPECT_EQ(timer.Value().SessionsNum, 1) << stored;
        EXPECT_TRUE(_sink.Contains("\"AnalitycTimer\"", engine::LogLevel::Warning)) << stored;
        EXPECT_EQ(_store.GetString("AnalitycTimer", ""), nlohmann::ordered_json(fallback).dump())
            << stored;
    }
}

}  // namespace
}  // namespace Korvan::GameData::PPSave::testing
