#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/services/analytics/AnalyticsTimerService.h"
#include "tests/game/services/analytics/TimerFixture.h"

namespace analytics_test {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using MinuteList = std::vector<std::pair<int, int>>;

using AnalyticsTimerServiceTest = TimerTest;

TEST_F(AnalyticsTimerServiceTest, FreshInstallationStartsSessionOneAndReportsTheFirstMinute) {
    Launch();
    EXPECT_EQ(Stored()["FirstRunDate"], NowTicks());
    EXPECT_EQ(timer->CurrentSessionNum(), 1);
    EXPECT_EQ(Stored()["SessionsNum"], 1);
    EXPECT_TRUE(timer->IsSessionActive());

    Play(59.9);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(timer->CompletedMinuts(), 0);
    Play(0.2);
    EXPECT_EQ(reported, (MinuteList{{1, 1}}));
    EXPECT_EQ(timer->CompletedMinuts(), 1);
    EXPECT_EQ(Stored()["LastReportedMinutes"], 1);

    EXPECT_EQ(TimerLines(),
              (std::vector<std::string>{
                  "Begin", "Start", "ReportMinutes OnMinutePassed minutes = 1 sessionsNum = 1"}));
}

TEST_F(AnalyticsTimerServiceTest, SteadyPlayReportsEveryMinuteOnce) {
    Launch();
    Play(3.5 * 60);
    EXPECT_EQ(reported, (MinuteList{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(timer->CompletedMinuts(), 3);
    EXPECT_NEAR(timer->TotalTime(), 210.0, 0.01);
}

// Away for less than 5 minutes is the same session; 5 minutes or more is a new one. Either
// way the play time goes on from where it stopped: neither the time away nor the frames
// stepped while paused count.
TEST_F(AnalyticsTimerServiceTest, APauseOfFiveMinutesOrMoreStartsANewSession) {
    struct Case {
        seconds away;
        int session;
    };
    const Case cases[] = {
        {minutes(3), 1}, {minutes(5) - seconds(1), 1}, {minutes(5), 2}, {minutes(60 * 24), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away.count());
        Quit();
        store.DeleteAll();
        now = kInstallTime;
        Launch();
        Play(90.0);
        ASSERT_EQ(reported, (MinuteList{{1, 1}}));

        scene->SendApplicationPause(true);
        EXPECT_FALSE(timer->IsSessionActive());
        EXPECT_NEAR(Stored()["TotalTimeStorage"].get<double>(), 90.0, 0.01);
        EXPECT_EQ(Stored()["LastSessionTime"], NowTicks());
        loop->RunFor(5.0);
        now += c.away;
        scene->SendApplicationPause(false);

        EXPECT_TRUE(timer->IsSessionActive());
        EXPECT_EQ(timer->CurrentSessionNum(), c.session);
        EXPECT_EQ(Stored()["SessionsNum"], c.session);
        EXPECT_NEAR(timer->TotalTime(), 90.0, 0.01);
        Play(30.1);
        EXPECT_NEAR(timer->TotalTime(), 120.1, 0.01);
        EXPECT_EQ(reported, (MinuteList{{1, 1}, {2, c.session}}));
    }
}

TEST_F(AnalyticsTimerServiceTest, PausingAndResumingRepeatedlyKeepsCountingOnlyPlay) {
    Launch();
    for (int i = 0; i < 4; ++i) {
        Play(20.0);
        Away(seconds(30));
    }
    EXPECT_EQ(timer->CurrentSessionNum(), 1);
    EXPECT_NEAR(timer->TotalTime(), 80.0, 0.01);
    EXPECT_EQ(reported, (MinuteList{{1, 1}}));
    // A second pause in a row ends nothing more; a second resume starts nothing more.
    scene->SendApplicationPause(true);
    scene->SendApplicationPause(true);
    now += minutes(10);
    scene->SendApplicationPause(false);
    scene->SendApplicationPause(false);
    EXPECT_EQ(timer->CurrentSessionNum(), 2);
}

// Minute 599 is the last one reported: at 600 minutes of play and beyond nothing more goes
// out, however long the play goes on.
TEST_F(AnalyticsTimerServiceTest, NothingIsReportedFromTheSixHundredthMinuteOn) {
    StoreRecord({{"FirstRunDate", 1},
                 {"TotalTimeStorage", 599.9 * 60},
                 {"LastReportedMinutes", 598},
                 {"SessionsNum", 3},
                 {"LastSessionTime", NowTicks() - 1}});
    Launch();
    // 599.9 minutes count as minute 599, reported at once by the start.
    EXPECT_EQ(reported, (MinuteList{{599, 3}}));
    EXPECT_EQ(timer->CompletedMinuts(), 599);

    Play(6.1);
    EXPECT_GE(timer->TotalTime(), 600.0 * 60);
    Play(30 * 60);
    EXPECT_EQ(reported, (MinuteList{{599, 3}}));
    EXPECT_EQ(timer->CompletedMinuts(), 599);
    EXPECT_EQ(Stored()["LastReportedMinutes"], 599);
}

TEST_F(AnalyticsTimerServiceTest, ATotalPastTheCapAtStartReportsNothing) {
    StoreRecord({{"FirstRunDate", 1},
                 {"TotalTimeStorage", 700.0 * 60},
                 {"LastReportedMinutes", 599},
                 {"SessionsNum", 8},
                 {"LastSessionTime", 1}});
    Launch();
    Play(120.0);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(timer->CurrentSessionNum(), 9);
    EXPECT_EQ(Stored()["FirstRunDate"], 1);
}

// A record with values no run writes is not half believed: the timer starts from the fresh
// record, as it does for text that is no record at all. A count at the largest int stays there
// instead of overflowing.
TEST_F(AnalyticsTimerServiceTest, ADamagedMemberReadsAsZeroAndTheCountNeverOverflows) {
    // A minute no run reports: it alone reads as 0, the rest of the record is kept.
    StoreRecord({{"FirstRunDate", 1},
                 {"TotalTimeStorage", 700.0 * 60},
                 {"LastReportedMinutes", 5000},
                 {"SessionsNum", 8},
                 {"LastSessionTime", 1}});
    Launch();
    EXPECT_EQ(Stored()["FirstRunDate"], 1);
    EXPECT_EQ(timer->CurrentSessionNum(), 9);
    EXPECT_EQ(timer->CompletedMinuts(), 0);
    EXPECT_EQ(timer->TotalTime(), 700.0 * 60);
    Play(61.0);
    EXPECT_TRUE(reported.empty()) << "past the tracked minutes";
    Quit();

    StoreRecord({{"FirstRunDate", 1},
                 {"TotalTimeStorage", 10.0},
                 {"LastReportedMinutes", 0},
                 {"SessionsNum", std::numeric_limits<int>::max()},
                 {"LastSessionTime", 1}});
    Launch();
    EXPECT_EQ(timer->CurrentSessionNum(), std::numeric_limits<int>::max());
    Play(60.0);
    EXPECT_EQ(reported, (MinuteList{{1, std::numeric_limits<int>::max()}}));
    Quit();

    // No session counted, yet a session end a moment ago: a session starts all the same.
    StoreRecord({{"FirstRunDate", 1},
                 {"TotalTimeStorage", 59.9},
                 {"LastReportedMinutes", 0},
                 {"SessionsNum", 0},
                 {"LastSessionTime", NowTicks()}});
    Launch();
    EXPECT_EQ(timer->CurrentSessionNum(), 1);
    Play(0.2);
    EXPECT_EQ(reported, (MinuteList{{1, 1}}));
}

// What a launch makes of a stored record that is not whole. A member that is missing reads
// as 0 and the others keep their values; a reported minute ahead of the total (a killed
// session's leftover) is kept, and the next report goes out with the total's smaller minute.
// Only text that is not a JSON object gives the zero record, with a warning naming the key.
TEST_F(AnalyticsTimerServiceTest, ARecordMissingAMemberOrAheadOfItsTotalIsKept) {
    constexpr std::int64_t kFirstRun = 638'000'000'000'000'000;
    struct Case {
        const char* what;
        std::string stored;
        std::int64_t firstRun;  // 0: the launch's own time
        int session;
        int minute;  // CompletedMinuts once launched
        double total;
        const char* warned;  // a text the warning about the key names
        MinuteList afterPlay;
    };
    const std::string lastSession =
        std::to_string(NowTicks() - 10 * Korvan::Analytics::UtcTicks::TicksPerMinute);
    const Case cases[] = {
        {"no LastSessionTime",
         R"({"FirstRunDate":638000000000000000,"TotalTimeStorage":150.0,)"
         R"("LastReportedMinutes":2,"SessionsNum":4})",
         kFirstRun, 5, 2, 150.0, "LastSessionTime (missing)", MinuteList{{3, 5}, {4, 5}}},
        {"no SessionsNum",
         R"({"FirstRunDate":638000000000000000,"TotalTimeStorage":150.0,)"
         R"("LastReportedMinutes":2,"LastSessionTime":)" +
             lastSession + "}",
         kFirstRun, 1, 2, 150.0, "SessionsNum (missing)", MinuteList{{3, 1}, {4, 1}}},
        {"minute ahead of the total",
         R"({"FirstRunDate":638000000000000000,"TotalTimeStorage":100.0,)"
         R"("LastReportedMinutes":4,"SessionsNum":3,"LastSessionTime":)" +
             lastSession + "}",
         kFirstRun, 4, 1, 100.0, nullptr, MinuteList{{2, 4}, {3, 4}}},
        {"members in another order",
         R"({"SessionsNum":3,"LastSessionTime":1,"LastReportedMinutes":2,)"
         R"("TotalTimeStorage":150.0,"FirstRunDate":638000000000000000})",
         kFirstRun, 4, 2, 150.0, nullptr, MinuteList{{3, 4}, {4, 4}}},
        {"not an object", "[638000000000000000,150.0,2,4,1]", 0, 1, 0, 0.0, "does not decode",
         MinuteList{{1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quit();
        store.DeleteAll();
        sink.Clear();
        store.SetString("AnalitycTimer", c.stored);
        Launch();
        EXPECT_EQ(Stored()["FirstRunDate"], c.firstRun != 0 ? c.firstRun : NowTicks());
        EXPECT_EQ(timer->CurrentSessionNum(), c.session);
        EXPECT_EQ(timer->CompletedMinuts(), c.minute);
        EXPECT_EQ(timer->TotalTime(), c.total);
        EXPECT_EQ(sink.Contains("\"AnalitycTimer\"", engine::LogLevel::Warning),
                  c.warned != nullptr);
        if (c.warned != nullptr) {
            EXPECT_TRUE(sink.Contains(c.warned, engine::LogLevel::Warning));
        }
        // The record is written back whole, its members in their declared order.
        EXPECT_TRUE(store.GetString("AnalitycTimer").starts_with(R"({"FirstRunDate":)"));
        const MinuteList atLaunch = reported;
        reported.clear();
        Play(120.0);
        EXPECT_EQ(reported, c.afterPlay);
        if (c.minute == 1) {
            EXPECT_EQ(atLaunch, (MinuteList{{1, c.session}})) << "the smaller minute at once";
        } else {
            EXPECT_TRUE(atLaunch.empty());
        }
    }
}

// The record carries the play time and the sessions from one launch to the next; the first
// run date is set once.
TEST_F(AnalyticsTimerServiceTest, StoredValuesCarryOverARelaunch) {
    struct Case {
        seconds closed;
        int session;
    };
    for (const Case& c : {Case{minutes(2), 1}, Case{minutes(10), 2}}) {
        SCOPED_TRACE(c.closed.count());
        Quit();
        store.DeleteAll();
        now = kInstallTime;
        Launch();
        const std::int64_t firstRun = NowTicks();
        Play(90.0);
        Quit();

        const nlohmann::json saved = Stored();
        EXPECT_EQ(saved["FirstRunDate"], firstRun);
        EXPECT_NEAR(saved["TotalTimeStorage"].get<double>(), 90.0, 0.01);
        EXPECT_EQ(saved["LastReportedMinutes"], 1);
        EXPECT_EQ(saved["SessionsNum"], 1);
        EXPECT_EQ(saved["LastSessionTime"], NowTicks());

        now += c.closed;
        Launch();
        EXPECT_EQ(Stored()["FirstRunDate"], firstRun);
        EXPECT_EQ(timer->CurrentSessionNum(), c.session);
        EXPECT_EQ(timer->CompletedMinuts(), 1);
        EXPECT_NEAR(timer->TotalTime(), 90.0, 0.01);
        Play(29.9);
        EXPECT_TRUE(reported.empty());
        Play(0.2);
        EXPECT_EQ(reported, (MinuteList{{2, c.session}}));
    }
}

// A run that ends without pause or shutdown (the process killed) keeps its play time up to
// the last reported minute, so the next launch neither loses those minutes nor reports
// them again.
TEST_F(AnalyticsTimerServiceTest, AKilledRunKeepsItsPlayTimeUpToTheLastReportedMinute) {
    Launch();
    Play(150.0);
    ASSERT_EQ(reported, (MinuteList{{1, 1}, {2, 1}}));
    // What the store holds at the moment of the kill: no session end was saved.
    const auto killed = store.ReadAll();
    Quit();
    store.DeleteAll();
    for (const auto& [key, stored] : killed) {
        std::visit(
            [this, &name = key](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) {
                    store.SetInt(name, value);
                } else if constexpr (std::is_same_v<T, float>) {
                    store.SetFloat(name, value);
                } else {
                    store.SetString(name, value);
                }
            },
            stored.value);
    }
    EXPECT_NEAR(Stored()["TotalTimeStorage"].get<double>(), 120.0, 0.02);
    EXPECT_EQ(Stored()["LastSessionTime"], 0);

    now += minutes(1);
    Launch();
    // Never ended, so the next start counts as a new session.
    EXPECT_EQ(timer->CurrentSessionNum(), 2);
    Play(60.1);
    EXPECT_EQ(reported, (MinuteList{{3, 2}}));
}

TEST_F(AnalyticsTimerServiceTest, DestroyingTheTimerEndsTheSessionAndTakesItsObject) {
    Launch();
    Play(10.0);
    scene->Destroy(*timer);
    loop->RunFrame();
    loop->RunFrame();
    EXPECT_NEAR(Stored()["TotalTimeStorage"].get<double>(), 10.0, 0.05);
    EXPECT_EQ(Stored()["LastSessionTime"], NowTicks());
    EXPECT_EQ(scene->Find("analytics"), nullptr);
    EXPECT_EQ(TimerLines(), (std::vector<std::string>{"Begin", "Start", "Shutdown", "End"}));
}

// Nothing measures before Begin: no session, no accumulation, pause and resume ignored.
TEST_F(AnalyticsTimerServiceTest, BeforeBeginNothingIsMeasured) {
    Launch(false);
    timer->Init();
    Play(120.0);
    Away(minutes(10));
    EXPECT_FALSE(timer->IsSessionActive());
    EXPECT_EQ(timer->CurrentSessionNum(), 0);
    EXPECT_EQ(Stored()["FirstRunDate"], 0);
    EXPECT_TRUE(reported.empty());

    // Begin starts the count from its own moment, not from the scene's start.
    timer->Begin();
    Play(59.0);
    EXPECT_TRUE(reported.empty());
    Play(1.1);
    EXPECT_EQ(reported, (MinuteList{{1, 1}}));
}

TEST_F(AnalyticsTimerServiceTest, ASecondBeginIsIgnored) {
    Launch();
    timer->Begin();
    Play(60.1);
    EXPECT_NEAR(timer->TotalTime(), 60.1, 0.01);
    EXPECT_EQ(reported, (MinuteList{{1, 1}}));
    EXPECT_EQ(timer->CurrentSessionNum(), 1);
}

// Clearing every stored value (a debug reset) drops the running session: play stops
// counting until the next resume starts one on the zero record.
TEST_F(AnalyticsTimerServiceTest, AClearedRecordStopsTheSessionUntilTheNextResume) {
    Launch();
    Play(90.0);
    scene->GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>().OnClearAll.Invoke();
    EXPECT_FALSE(timer->IsSessionActive());
    Play(60.0);
    EXPECT_EQ(reported, (MinuteList{{1, 1}}));

    scene->SendApplicationPause(false);
    EXPECT_TRUE(timer->IsSessionActive());
    EXPECT_EQ(timer->CurrentSessionNum(), 1);
    EXPECT_EQ(timer->TotalTime(), 0.0);
    Play(60.1);
    EXPECT_EQ(reported, (MinuteList{{1, 1}, {1, 1}}));
}

}  // namespace
}  // namespace analytics_test
