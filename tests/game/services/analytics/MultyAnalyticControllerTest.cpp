/*
 * Drives MultyAnalyticController through start-up, level, tutorial and purchase reports and
 * compares the journal lines that two services produce. GameAnalytics' lines appear as each report
 * is made, while AppMetrica holds events until a level start, a level completion or a bot purchase
 * makes it send them all in order. Init has to come first, because it publishes the static InstObj
 * and supplies the launch count and days that later events carry. Elapsed time is tested by moving
 * the fixture's clock, and the last tests cover InstObj's lifetime and a missing sender.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "tests/game/services/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::seconds;

using MultyAnalyticControllerTest = AnalyticsTest;

TEST_F(MultyAnalyticControllerTest, FirstLaunchReportsGameStartToGameAnalyticsThenAppMetrica) {
    MultyAnalyticController& analytics = AddAnalytics();
    // Adding the component does not publish it; InstObj is set by Init.
    EXPECT_EQ(MultyAnalyticController::InstObj, nullptr);

    analytics.Init(0, 0);
    EXPECT_EQ(MultyAnalyticController::InstObj, &analytics);
    // AppMetrica holds its "game_start" until the next event it sends at once.
    EXPECT_EQ(Events(), (std::vector<json>{
                            Line(R"({"kit":"GameAnalytics","event":"initialize","params":[]})"),
                            Line(R"({"kit":"GameAnalytics","event":"game_start","status":"Start",
                                     "params":[["count",0],["days_since_reg",0]]})"),
                            Line(R"({"kit":"AppMetrica","event":"activate",
                                     "params":[["api_key","scen…"]]})"),
                        }));
    // The held event is "game_start". The "activate" line above is already in the journal, because
    // activation does not wait for a send.
    EXPECT_EQ(HeldByAppMetrica(), 1u);

    // It goes out, with this launch's count and days, ahead of the next event sent at once.
    journal.Clear();
    analytics.StageStart(0, "cat", "washing");
    // Index 0 is GameAnalytics' own "level_start", so AppMetrica's held "game_start" comes second.
    EXPECT_EQ(Events()[1], Line(R"({"kit":"AppMetrica","event":"game_start",
                                    "params":[["count",0],["days_since_reg",0]]})"));
}

TEST_F(MultyAnalyticControllerTest, PetLevelGoesToBothServicesWithTimeSpentFromItsStart) {
    // A rabbit needing healing, taken over with 7 pets served so far, on the fourth day.
    AddAnalytics().Init(5, 3);
    journal.Clear();

    MultyAnalyticController::InstObj->StageStart(7, "dog", "healing");
    // Init's arguments come back here: 5 as "count" and 3 as "days_since_reg", which is 0 on the
    // first day. The "game_start" held since Init goes out ahead of "level_start".
    EXPECT_EQ(Events(), (std::vector<json>{
                            Line(R"({"kit":"GameAnalytics","event":"level_start","status":"Start",
                           "params":[["level",7],["animal","dog"],["care","healing"],
                                     ["days_since_reg",3]]})"),
                            Line(R"({"kit":"AppMetrica","event":"game_start",
                           "params":[["count",5],["days_since_reg",3]]})"),
                            Line(R"({"kit":"AppMetrica","event":"level_start",
                           "params":[["level",7],["animal","dog"],["care","healing"],
                                     ["days_since_reg",3]]})"),
                        }));

    journal.Clear();
    Advance(milliseconds(42'900));  // whole seconds, truncated
    // The start was reported 42.9 seconds earlier, so "time_spent" is 42 for both services.
    MultyAnalyticController::InstObj->StageFinish(7, "dog", "healing");
    EXPECT_EQ(Events(),
              (std::vector<json>{
                  Line(R"({"kit":"GameAnalytics","event":"level_complete","status":"Complete",
                           "params":[["level",7],["animal","dog"],["care","healing"],
                                     ["time_spent",42],["days_since_reg",3]]})"),
                  Line(R"({"kit":"AppMetrica","event":"level_complete",
                           "params":[["level",7],["animal","dog"],["care","healing"],
                                     ["time_spent",42],["days_since_reg",3]]})"),
              }));
    // A level completion is sent at once, so nothing stays behind.
    EXPECT_EQ(HeldByAppMetrica(), 0u);
}

TEST_F(MultyAnalyticControllerTest, TutorialAndBotPurchaseCarryTheirKeysInOrder) {
    AddAnalytics().Init(2, 1);
    // Does two jobs before the journal is cleared: it flushes the held "game_start", and it sets
    // the moment the purchase's "time_spent" is counted from.
    MultyAnalyticController::InstObj->StageStart(0, "cat", "washing");
    journal.Clear();

    // "tutorial" is held by AppMetrica and goes out with the purchase's send.
    MultyAnalyticController::InstObj->SendTutorialProgress("HireAssistant", 3);
    Advance(seconds(12));
    MultyAnalyticController::InstObj->BuyAssistant("assistant_bot", 0);
    // The lines are grouped by service, not by call: GameAnalytics writes both of its events as
    // they are reported, and AppMetrica writes both only once the purchase triggers its send.
    EXPECT_EQ(Events(), (std::vector<json>{
                            Line(R"({"kit":"GameAnalytics","event":"tutorial","status":"Complete",
                           "params":[["tutorial_name","HireAssistant"],["tutorial_step",3],
                                     ["days_since_reg",1]]})"),
                            Line(R"({"kit":"GameAnalytics","event":"buy_bot","status":"Complete",
                           "params":[["name","assistant_bot"],["level",0],["time_spent",12],
                                     ["days_since_reg",1]]})"),
                            Line(R"({"kit":"AppMetrica","event":"tutorial",
                           "params":[["tutorial_name","HireAssistant"],["tutorial_step",3],
                                     ["days_since_reg",1]]})"),
                            Line(R"({"kit":"AppMetrica","event":"buy_bot",
                           "params":[["name","assistant_bot"],["level",0],["time_spent",12],
                                     ["days_since_reg",1]]})"),
                        }));
}

TEST_F(MultyAnalyticControllerTest, AppMetricaSendsRightAfterLevelStartLevelCompleteAndBuyBotOnly) {
    AddAnalytics().Init(1, 0);
    MultyAnalyticController& analytics = *MultyAnalyticController::InstObj;
    struct Step {
        const char* event;
        std::function<void()> report;
        // A count that returns to 0 means this step flushed everything, its own event included.
        std::size_t heldAfter;  // AppMetrica events not yet in the journal
    };
    // The steps build on one another. Init leaves 1 held and the first tutorial makes 2; the
    // purchase empties the queue. After that each tutorial adds 1, and the level start or
    // completion that follows clears it.
    const std::vector<Step> steps = {
        {"game_start (Init)", [] {}, 1},
        {"tutorial", [&] { analytics.SendTutorialProgress("Reception", 1); }, 2},
        {"buy_bot", [&] { analytics.BuyAssistant("payment_bot", 0); }, 0},
        {"tutorial", [&] { analytics.SendTutorialProgress("Wash", 2); }, 1},
        {"level_start", [&] { analytics.StageStart(3, "cat", "washing"); }, 0},
        {"tutorial", [&] { analytics.SendTutorialProgress("Sleep", 3); }, 1},
        {"level_complete", [&] { analytics.StageFinish(3, "cat", "washing"); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.event);
        step.report();
        EXPECT_EQ(HeldByAppMetrica(), step.heldAfter);
    }
}

TEST_F(MultyAnalyticControllerTest, TimeSpentCountsFromTheLatestLevelStartOfAnyPetOrPayment) {
    AddAnalytics().Init(1, 0);
    MultyAnalyticController& analytics = *MultyAnalyticController::InstObj;
    // The value both services got for "time_spent" in the last report.
    const auto timeSpent = [this] {
        std::vector<int> values;
        for (const json& line : Events()) {
            for (const json& param : line["params"]) {
                if (param[0] == "time_spent") {
                    values.push_back(param[1].get<int>());
                }
            }
        }
        journal.Clear();
        return values;
    };
    struct Step {
        const char* what;
        // May be negative, which sets the clock back.
        milliseconds before;  // wall time that passes first
        std::function<void()> report;
        // Empty for a level start, which carries no "time_spent".
        std::vector<int> reported;  // GameAnalytics', then AppMetrica's
    };
    // The visitor's start replaces the pet's, so the pet's completion counts 15.999 seconds and
    // reports 15, not 25. Completing does not reset the start: 4.001 seconds later the purchase is
    // at exactly 20. Setting the clock back by 60 puts it 40 seconds before the start, which is
    // reported as 0.
    const std::vector<Step> steps = {
        // No level has started this run yet: nothing to count from.
        {"purchase before any start",
         milliseconds(5'000),
         [&] { analytics.BuyAssistant("payment_bot", 0); },
         {0, 0}},
        {"pet taken over",
         milliseconds(1'000),
         [&] { analytics.StageStart(4, "dog", "washing"); },
         {}},
        {"a visitor pays",
         milliseconds(10'000),
         [&] { analytics.StageStart(4, "cat", "healing"); },
         {}},
        {"pet completes",
         milliseconds(15'999),
         [&] { analytics.StageFinish(5, "dog", "washing"); },
         {15, 15}},
        {"purchase",
         milliseconds(4'001),
         [&] { analytics.BuyAssistant("assistant_bot", 1); },
         {20, 20}},
        // A wall clock set back past the start reports no time, not a negative one.
        {"clock set back",
         -milliseconds(60'000),
         [&] { analytics.StageFinish(5, "dog", "washing"); },
         {0, 0}},
    };
    journal.Clear();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Advance(step.before);
        step.report();
        EXPECT_EQ(timeSpent(), step.reported);
    }
}

TEST_F(MultyAnalyticControllerTest, InstObjIsClearedWhenItsInstanceGoesAndNeverDangles) {
    MultyAnalyticController& analytics = AddAnalytics();
    analytics.Init(0, 0);
    // Taken now because the object is destroyed further down, after its copy.
    engine::GameObject& object = analytics.GetGameObject();

    // A copy of the object gets its own senders, and does not take InstObj over.
    engine::GameObject& copy = scene.Instantiate(object);
    auto* copied = copy.GetComponent<MultyAnalyticController>();
    ASSERT_NE(copied, nullptr);
    // The copy's references must point to the components on the copy itself; if they still pointed
    // to the original's senders, they would dangle once that object was destroyed.
    EXPECT_EQ(copied->gameAnalyticSender, copy.GetComponent<GameAnalyticsEventSender>());
    EXPECT_EQ(copied->appMetricaAnalytic, copy.GetComponent<AppMetricaAnalytic>());
    EXPECT_EQ(MultyAnalyticController::InstObj, &analytics);

    scene.Destroy(copy);
    // Runs a frame so that the destruction has taken effect. InstObj must survive it, because the
    // object that went was not the one it points to.
    Frames(1);
    EXPECT_EQ(MultyAnalyticController::InstObj, &analytics);

    scene.Destroy(object);
    Frames(1);
    // Here the published instance itself has gone, so the pointer has to be null rather than left
    // on a destroyed component.
    EXPECT_EQ(MultyAnalyticController::InstObj, nullptr);
}

TEST_F(MultyAnalyticControllerTest, ASenderMissingFromTheSceneCostsOnlyItsOwnEvents) {
    MultyAnalyticController& analytics = AddAnalytics();
    // Cleared before Init, so every later report runs with one sender missing.
    analytics.appMetricaAnalytic = nullptr;
    analytics.Init(0, 0);
    analytics.StageStart(1, "cat", "washing");
    analytics.StageFinish(1, "cat", "washing");
    analytics.SendTutorialProgress("Reception", 1);
    analytics.BuyAssistant("payment_bot", 0);

    // The gap is reported as an error that names the unset field, and the calls above still run to
    // the end.
    EXPECT_TRUE(log.Contains("appMetricaAnalytic is not set", engine::LogLevel::Error));
    std::vector<std::string> reported;
    for (const json& line : Events()) {
        reported.push_back(line["kit"].get<std::string>() + " " + line["event"].get<std::string>());
    }
    // All six GameAnalytics lines arrive in call order, and AppMetrica adds none, not even its
    // "activate".
    EXPECT_EQ(reported,
              (std::vector<std::string>{"GameAnalytics initialize", "GameAnalytics game_start",
                                        "GameAnalytics level_start", "GameAnalytics level_complete",
                                        "GameAnalytics tutorial", "GameAnalytics buy_bot"}));
}

}  // namespace
}  // namespace analytics_test
