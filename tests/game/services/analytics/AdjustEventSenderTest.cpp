/*
 * Checks which events the sender prepares for progress, tutorial, advert and minute calls, and
 * with which parameters. The fixture builds on TimerTest: a launch provides the timer and sender,
 * Play advances time, and a subscriber copies each prepared event into a list the tests compare.
 * Numbered events share a counter in the store, which therefore continues over a relaunch. The
 * later tests cover a sender used before Init and the end of sender or timer while the other lives
 * on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/services/analytics/AdjustEventSender.h"
#include "tests/game/services/analytics/TimerFixture.h"

namespace analytics_test {
namespace {

using Params = Korvan::Analytics::AdjustEventSender::Params;

// Keeps every event the sender prepared: (name, parameters).
class AdjustEventSenderTest : public TimerTest {
protected:
    void Launch(bool begin = true) {
        // The base launch must come first, since the subscription goes on the sender it leaves in
        // place. Anything prepared during that launch comes before the subscription and is not
        // recorded.
        TimerTest::Launch(begin);
        prepared.clear();
        sender->OnEventPrepared.Subscribe([this](const std::string& name, const Params& params) {
            prepared.emplace_back(name, params);
        });
    }
    void Prepare(const std::function<void()>& send) {
        // Drops what earlier play left behind, such as minute events, so that the list holds only
        // what this send prepared.
        prepared.clear();
        send();
    }

    std::vector<std::pair<std::string, Params>> prepared;
};

// A fresh installation with two whole minutes played: each operation's event, its parameters
// in order, and the running number shared by progress and tutorial events.
TEST_F(AdjustEventSenderTest, EachOperationPreparesItsParametersInOrder) {
    Launch();
    // 150 s is two and a half minutes; only whole minutes count, hence a time of "2" in every row
    // below.
    Play(150.0);
    ASSERT_EQ(sender->CurrentGameplayTime(), 2);

    struct Case {
        const char* what;
        std::function<void(Sender&)> send;
        std::string event;
        Params params;
        // The counter after the send, which is the number the next numbered event will take. It
        // starts at 1, so the first event carries "1" and leaves 2.
        int storedEventNumber;
    };
    // Steps are padded with zeros to at least three digits: 3 gives "003", 12 gives "012", and
    // 1234 stays whole. The two advert events carry no number, so both leave the counter at 6.
    const Case cases[] = {
        {"tutorial on a fresh installation", [](Sender& s) { s.SendTutorialProgress("first", 3); },
         Sender::TutorialEvent,
         Params{{"event_n", "1"},
                {"step", "003"},
                {"step_name", "first"},
                {"status", "completed"},
                {"time", "2"}},
         2},
        {"progress won", [](Sender& s) { s.SendProgress(4, "wash", true); }, Sender::ProgressEvent,
         Params{{"event_n", "2"},
                {"level", "4"},
                {"place_name", "wash"},
                {"status", "win"},
                {"time", "2"}},
         3},
        {"progress lost", [](Sender& s) { s.SendProgress(0, "", false); }, Sender::ProgressEvent,
         Params{{"event_n", "3"},
                {"level", "0"},
                {"place_name", ""},
                {"status", "lose"},
                {"time", "2"}},
         4},
        {"two-digit step", [](Sender& s) { s.SendTutorialProgress("pens", 12); },
         Sender::TutorialEvent,
         Params{{"event_n", "4"},
                {"step", "012"},
                {"step_name", "pens"},
                {"status", "completed"},
                {"time", "2"}},
         5},
        {"four-digit step", [](Sender& s) { s.SendTutorialProgress("late", 1234); },
         Sender::TutorialEvent,
         Params{{"event_n", "5"},
                {"step", "1234"},
                {"step_name", "late"},
                {"status", "completed"},
                {"time", "2"}},
         6},
        {"interstitial", [](Sender& s) { s.SendWatchInterstitialsComplete(); },
         Sender::InterstitialEvent, Params{{"time", "2"}}, 6},
        {"reward video", [](Sender& s) { s.SendCompleteWatchingRewardVideo("double_money"); },
         Sender::RewardVideoEvent, Params{{"placement", "double_money"}, {"time", "2"}}, 6},
    };
    // The rows run in order on one sender and are not independent: moving, adding or removing a
    // numbered row shifts event_n and the stored number in the rows after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare([&] { c.send(*sender); });
        // Fatal, because the next lines index the first element.
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_EQ(prepared[0].first, c.event);
        EXPECT_EQ(prepared[0].second, c.params);
        EXPECT_EQ(store.GetInt("Analityc.Event_N"), c.storedEventNumber);
    }
}

TEST_F(AdjustEventSenderTest, EveryReportedMinuteBecomesATimeEvent) {
    Launch();
    // 125 s passes the marks at 60 s and 120 s; the remaining 5 s prepare nothing.
    Play(125.0);
    EXPECT_EQ(prepared, (std::vector<std::pair<std::string, Params>>{
                            {Sender::MinutePassedEvent, {{"time", "1"}}},
                            {Sender::MinutePassedEvent, {{"time", "2"}}}}));
    // Minute events take no running number.
    EXPECT_EQ(store.GetInt("Analityc.Event_N"), 1);
}

TEST_F(AdjustEventSenderTest, InitOpensItsKeysAndTheRunningNumberCarriesOverARelaunch) {
    Launch();
    EXPECT_EQ(store.GetInt("Analityc.Event_N"), 1);
    EXPECT_TRUE(store.HasKey("Analityc.IsFirstPurchase"));
    EXPECT_EQ(store.GetInt("Analityc.IsFirstPurchase"), 1);
    // These two events take numbers 1 and 2 and leave 3 in the store, which is what the first
    // event after the relaunch must carry.
    sender->SendProgress(1, "reception", true);
    sender->SendTutorialProgress("first", 1);

    Launch();
    sender->SendProgress(2, "reception", true);
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0].second.front(), (std::pair<std::string, std::string>{"event_n", "3"}));
    EXPECT_EQ(store.GetInt("Analityc.Event_N"), 4);
}

// The send step does nothing: no kit, and not a line in the log, for any event.
TEST_F(AdjustEventSenderTest, TheSendStepWritesNothing) {
    Launch();
    Play(61.0);  // the first minute, prepared as it passes
    ASSERT_EQ(prepared.size(), 1u);
    // Clears the log after launch and play, so only lines written by the five sends below are
    // examined.
    sink.Clear();
    prepared.clear();
    sender->SendEvent("custom", {{"a", "1"}, {"b", "two"}});
    sender->SendProgress(2, "reception", true);
    sender->SendTutorialProgress("first", 1);
    sender->SendWatchInterstitialsComplete();
    sender->SendCompleteWatchingRewardVideo("coins");
    for (const engine::LogEntry& entry : sink.Entries()) {
        EXPECT_EQ(entry.text.find("AdjustEventSender"), std::string::npos) << entry.text;
    }
    EXPECT_EQ(prepared.size(), 5u);
}

TEST_F(AdjustEventSenderTest, InstObjAndTheLoadedWaitFollowInitAndDestruction) {
    Launch(false);
    EXPECT_EQ(Sender::InstObj, nullptr);
    EXPECT_FALSE(sender->IsLoaded());

    // A routine that waits for the sender, as a caller reaching it through InstObj would.
    std::vector<int> seen;
    // The closure has to be a named local: a coroutine started from a lambda reaches its captures
    // through the closure object, so a temporary would be gone by the time the routine resumes.
    auto waiter = [&seen]() -> engine::Routine {
        co_await Sender::WaitForLoaded();
        seen.push_back(Sender::InstObj->CurrentGameplayTime());
    };
    timer->StartRoutine(waiter());
    // A second of frames gives the routine every chance to run on; an empty list shows that it is
    // still waiting.
    Play(1.0);
    EXPECT_TRUE(seen.empty());

    // The timer is initialised and begun before it is handed to the sender.
    timer->Init();
    timer->Begin();
    sender->Init(*timer);
    EXPECT_EQ(Sender::InstObj, sender);
    // The waiting routine resumes on a frame, not inside Init. It reads 0 because no whole minute
    // has been played since Begin.
    loop->RunFrame();
    EXPECT_EQ(seen, (std::vector<int>{0}));

    scene->Destroy(*sender);
    loop->RunFrame();
    EXPECT_EQ(Sender::InstObj, nullptr);
}

TEST_F(AdjustEventSenderTest, BeforeInitNothingNumberedIsPrepared) {
    Launch(false);
    sender->SendProgress(1, "reception", true);
    sender->SendTutorialProgress("first", 1);
    EXPECT_TRUE(prepared.empty());
    // The refused calls must not create the counter either, or a later Init would find a key
    // already there.
    EXPECT_FALSE(store.HasKey("Analityc.Event_N"));
    // Without a timer the play time reads 0.
    sender->SendWatchInterstitialsComplete();
    EXPECT_EQ(prepared, (std::vector<std::pair<std::string, Params>>{
                            {Sender::InterstitialEvent, {{"time", "0"}}}}));
}

// The sender and the timer may go in either order; neither reaches the other once gone.
TEST_F(AdjustEventSenderTest, SenderAndTimerSurviveEachOthersEnd) {
    Launch();
    scene->Destroy(*sender);
    loop->RunFrame();
    Play(61.0);
    // The timer still reports minute 1 in session 1 with its listener gone, while the destroyed
    // sender prepares nothing.
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_TRUE(prepared.empty());

    // The timer takes its own object down with it, so this sender sits elsewhere.
    Launch();
    Sender& survivor = scene->CreateObject("sender").AddComponent<Sender>();
    survivor.Init(*timer);
    Play(61.0);
    // The stored play time carries over, so 61 + 61 = 122 s makes two whole minutes. A value other
    // than 0 here is what gives the check after the timer's end its meaning.
    ASSERT_EQ(survivor.CurrentGameplayTime(), 2);  // 61 s on each launch
    scene->Destroy(*timer);
    loop->RunFrame();
    EXPECT_EQ(scene->Find("analytics"), nullptr);
    EXPECT_EQ(survivor.CurrentGameplayTime(), 0);
}

}  // namespace
}  // namespace analytics_test
