/*
 * Checks when the single kinds of tutorial step end, and that they do not end early. A small
 * runner component awaits a step's Proccess and raises a flag afterwards, while the fixture builds
 * what the step watches: purchase areas, stations, a cash desk or a wallet. A test makes these
 * first, hands them to the step, starts the runner and then counts frames or seconds until the
 * flag changes. The wallet is also reachable through a static on the canvas controller, so it has
 * to be cleared between tests and between rounds of a loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/routine/Routine.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/tutorial/BaseTutorialStep.h"
#include "game/flow/tutorial/BuyOrStep.h"
#include "game/flow/tutorial/BuyStep.h"
#include "game/flow/tutorial/FillStep.h"
#include "game/flow/tutorial/FinalStep.h"
#include "game/flow/tutorial/PickUpMoney.h"
#include "game/flow/tutorial/WaitForCompleteStep.h"
#include "game/flow/tutorial/WaitForMoneyCount.h"
#include "tests/game/clinic/cashdesk/CashDeskFixture.h"
#include "tests/game/clinic/stations/StationFixture.h"

namespace tutorial_test {
namespace {

using Game::Metagame::PlayerMoneyController;

// Runs one step to its end the way the runner does (awaiting Proccess) and notes when it
// ended.
class StepRunner final : public engine::Cloneable<StepRunner> {
public:
    // Returns without waiting for the step; the routine goes on as frames are run. It does not
    // reset ended, so a test that runs several steps clears the flag before each.
    void Run(BaseTutorialStep& step) { StartRoutine(RunRoutine(step)); }

    bool ended = false;

private:
    engine::Routine RunRoutine(BaseTutorialStep& step) {
        co_await step.Proccess();
        // Reached after the step's whole course, completion included, so a set flag also means
        // that the marker has been hidden again.
        ended = true;
    }
};

// Stations, purchase areas, the cash desk and the wallet in one scene, and a runner for the
// step under test. Every step is given a marker, so that a test sees when it has begun.
class TutorialStepsTest : public station_test::StationFixture {
protected:
    // Built on the scene and templates of the base fixture, which are constructed before this
    // member.
    cashdesk_test::DeskKit kit{scene, templates};
    PlayerMoneyController* wallet = nullptr;
    StepRunner& runner = scene.CreateObject("Runner").AddComponent<StepRunner>();

    void TearDown() override {
        // Static state outlives the test's scene, so it must not keep pointing at a wallet from
        // it.
        Game::UI::GlobalCanvasController::SetPlayerMoneyControllerForTests(nullptr);
    }

    PlayerMoneyController& Wallet(int money) {
        wallet = &kit.MakeWallet(money);
        return *wallet;
    }

    template <class Kind>
    Kind& MakeStep(const char* name) {
        engine::GameObject& object = scene.CreateObject(name);
        Kind& step = object.AddComponent<Kind>();
        step.stepName = name;
        engine::GameObject& marker = scene.CreateObject("Marker");
        // Hidden from the start, since Begun reads a visible marker as a step that has begun.
        marker.SetActive(false);
        step.pointer = &marker.GetTransform();
        return step;
    }
    // True from the step's begin to its completion, then false again. The step needs a target,
    // which MakeStep provides.
    static bool Begun(const BaseTutorialStep& step) {
        return step.Target()->GetGameObject().ActiveSelf();
    }

    // The ID also names the stored remaining cost: a 0 stored under it beforehand makes the area
    // count as paid. Areas that should be independent therefore need different IDs. Cost, ID and
    // price text are set before Init, which reads them.
    BuyArea& Area(int cost, const std::string& costID) {
        engine::GameObject& object = scene.CreateObject(costID);
        BuyArea& area = object.AddComponent<BuyArea>();
        area.cost = cost;
        area.costID = costID;
        area.tbRemainingCost.moneyCountText =
            &scene.CreateObject("Price", &object.GetTransform()).AddComponent<engine::UiText>();
        area.Init(-1);
        return area;
    }
    PlayerController& Player() {
        return scene.CreateObject("Player").AddComponent<PlayerController>();
    }

    // The notes are given as the desk's starting money, so they are on it from Init on and no
    // visitor has to pay first.
    cashdesk_test::DeskParts Desk(int notes) {
        cashdesk_test::DeskOptions options;
        options.startMoney = notes;
        options.withBuyBot = false;
        cashdesk_test::DeskParts parts = kit.MakeDesk(options);
        parts.desk->Init();
        return parts;
    }

    // Counts over the whole log of the test; to check one step alone, compare the number before
    // and after it.
    int Errors() const {
        int count = 0;
        for (const auto& entry : log.Entries()) {
            count += entry.level == engine::LogLevel::Error ? 1 : 0;
        }
        return count;
    }
};

// The runner starts a step between frames: its zero delay ends in the next frame, where
// the step begins, and a goal that holds already ends it in the frame after that. A zone's
// own wait for a success takes one frame more: it ends the frame after it saw the success.
TEST_F(TutorialStepsTest, AGoalThatHoldsAlreadyEndsTheStepOneFrameAfterItBegins) {
    struct Case {
        const char* kind;
        std::function<BaseTutorialStep&()> make;
        int framesAfterBegin = 1;
    };
    // The functions run one by one in the loop below, not while the list is built, so each
    // prepares its surroundings right before its own step starts.
    const std::vector<Case> cases = {
        {"BuyStep on an area paid before",
         [&]() -> BaseTutorialStep& {
             // Stored before Area is called, because its Init looks the remaining cost up.
             scene.GetStore().SetInt("BoughtArea", 0);
             auto& step = MakeStep<BuyStep>("Buy");
             step.buyZone = &Area(100, "BoughtArea");
             return step;
         }},
        {"BuyOrStep with one of two paid",
         [&]() -> BaseTutorialStep& {
             scene.GetStore().SetInt("PaidOr", 0);
             auto& step = MakeStep<BuyOrStep>("BuyOr");
             step.buyZones = {&Area(100, "UnpaidOr"), &Area(100, "PaidOr")};
             return step;
         }},
        {"FillStep on a full station",
         [&]() -> BaseTutorialStep& {
             BaseCareStation& station = MakeCareStation(FilledType::Wash, 10);
             station.Init();
             auto& step = MakeStep<FillStep>("Fill");
             step.actionZone = &station;
             return step;
         }},
        {"PickUpMoney at an empty table",
         [&]() -> BaseTutorialStep& {
             auto& step = MakeStep<PickUpMoney>("PickUp");
             step.moneyZone = Desk(0).desk;
             return step;
         }},
        {"WaitForCompleteStep after an unconsumed success",
         [&]() -> BaseTutorialStep& {
             zone_test::RecordingZone& zone = MakeZone(ActionID::Wash);
             // The success happens before the step exists. The step still ends by it, as nobody
             // has consumed it yet.
             zone.BeginAction(InitedPerson("Washer"));
             zone.CompleteAction(true);
             auto& step = MakeStep<WaitForCompleteStep>("Complete");
             step.actionZone = &zone;
             return step;
         },
         2},
        {"WaitForMoneyCount 100 with 100",
         [&]() -> BaseTutorialStep& {
             // Exactly the required amount, so the limit itself is enough and no unit more is
             // needed.
             Wallet(100);
             auto& step = MakeStep<WaitForMoneyCount>("Money");
             step.requireMoneyCount = 100;
             return step;
         }},
        {"FinalStep", [&]() -> BaseTutorialStep& { return MakeStep<FinalStep>("Final"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BaseTutorialStep& step = c.make();
        runner.ended = false;
        runner.Run(step);
        Frames(1);
        EXPECT_TRUE(Begun(step));
        // With the usual 1 this runs no frame: the step begins in frame one and ends in frame two.
        // With 2 it runs one more, in which the step must still hold, and the end comes in frame
        // three.
        Frames(c.framesAfterBegin - 1);
        EXPECT_FALSE(runner.ended);
        Frames(1);
        ASSERT_TRUE(runner.ended);
        EXPECT_FALSE(Begun(step));
        // Takes the wallet of this case away, so the next one does not find it.
        Game::UI::GlobalCanvasController::SetPlayerMoneyControllerForTests(nullptr);
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(TutorialStepsTest, ABuyStepEndsWhenThePlayerHasPaidItsAreaOff) {
    Wallet(1000);
    BuyArea& area = Area(20, "Reception");
    auto& step = MakeStep<BuyStep>("BuyReception");
    step.buyZone = &area;
    runner.Run(step);
    Seconds(1.0);
    EXPECT_FALSE(runner.ended);

    area.BeginAction(Player());  // ten portions of 2, one every 0.2 s
    // Ten portions at 0.2 s take about 2 s, which leaves a margin within the 3 s limit.
    ASSERT_TRUE(RunUntil([&] { return area.IsBuyed(); }, 3.0));
    // RunUntil stops at the frame in which the area was paid off; the step notices it one frame
    // later.
    EXPECT_FALSE(runner.ended);
    Frames(1);
    EXPECT_TRUE(runner.ended);
}

TEST_F(TutorialStepsTest, ABuyOrStepEndsWithEitherAreaAndLeavesTheOtherForSale) {
    for (int paid = 0; paid < 2; ++paid) {
        SCOPED_TRACE(paid);
        Wallet(1000);
        // New IDs for each round: with the same ones, the second round would find the area paid in
        // the first already bought and its step would end at once.
        const std::string suffix = std::to_string(paid);
        std::vector<BuyArea*> areas = {&Area(20, "WashRoom" + suffix),
                                       &Area(20, "HealRoom" + suffix)};
        auto& step = MakeStep<BuyOrStep>("BuyEither");
        step.buyZones = areas;
        runner.ended = false;
        runner.Run(step);
        Seconds(0.5);
        EXPECT_FALSE(runner.ended);

        areas[static_cast<std::size_t>(paid)]->BeginAction(Player());
        ASSERT_TRUE(RunUntil([&] { return runner.ended; }, 3.0));
        // The index 1 - paid picks the area nobody paid at: 1 when paid is 0, and 0 when it is 1.
        const BuyArea& other = *areas[static_cast<std::size_t>(1 - paid)];
        EXPECT_FALSE(other.IsBuyed());
        EXPECT_EQ(other.RemainingCost(), 20);
        EXPECT_TRUE(other.GetGameObject().ActiveSelf());
        Game::UI::GlobalCanvasController::SetPlayerMoneyControllerForTests(nullptr);
    }
}

TEST_F(TutorialStepsTest, AFillStepEndsOnlyWhenItsStationTakesItsOwnSupply) {
    BaseCareStation& station = MakeCareStation(FilledType::Wash, 3);
    station.Init();
    auto& step = MakeStep<FillStep>("FillWash");
    step.actionZone = &station;
    runner.Run(step);
    Seconds(0.5);
    EXPECT_FALSE(station.TryFill(FilledType::Heal));
    Seconds(0.5);
    EXPECT_FALSE(runner.ended) << "3 of 10, and the wrong supply changes nothing";

    // One accepted supply ends the step from 3 of 10, so it fills the station up rather than
    // adding a single unit.
    EXPECT_TRUE(station.TryFill(FilledType::Wash));
    Frames(1);
    EXPECT_TRUE(runner.ended);
}

// A zone that keeps no stock has nothing a fill step could wait for: the step ends rather
// than holding the tutorial for good, and says why.
TEST_F(TutorialStepsTest, AFillStepOnAZoneWithoutStockEndsWithAnError) {
    for (bool withZone : {true, false}) {
        SCOPED_TRACE(withZone ? "a zone without stock" : "no zone");
        auto& step = MakeStep<FillStep>("FillNothing");
        step.actionZone = withZone ? &MakeZone(ActionID::Reception) : nullptr;
        // The log keeps the first round's error, so the second round has to be measured against
        // its own starting count.
        const int errorsBefore = Errors();
        runner.ended = false;
        runner.Run(step);
        // One frame to begin and one to end, the same time as for a goal that already holds.
        Frames(2);
        EXPECT_TRUE(runner.ended);
        EXPECT_EQ(Errors(), errorsBefore + 1);
    }
}

TEST_F(TutorialStepsTest, APickUpMoneyStepEndsOnlyOnceEveryStackIsEmpty) {
    Wallet(0);
    cashdesk_test::DeskParts parts = Desk(3);
    MoneyZone& desk = *parts.desk;
    Seconds(1.0);  // the restored notes have landed on their stacks
    auto& step = MakeStep<PickUpMoney>("PickUp");
    step.moneyZone = &desk;
    runner.Run(step);
    Seconds(0.5);
    EXPECT_FALSE(runner.ended);

    cashdesk_test::Helper& collector = kit.MakeHelper("Collector");
    desk.BeginAction(collector);  // one note at once, then one every 0.2 s
    // Notes are taken at 0 s and 0.2 s, so one of three is left when the visitor's note arrives.
    // The desk never became empty in between, and the step has to wait for the late note too.
    Seconds(0.3);
    desk.AddMoney(kit.MakeNote());  // a visitor pays meanwhile
    ASSERT_TRUE(RunUntil([&] { return desk.IsEmpty(); }, 3.0));
    EXPECT_FALSE(runner.ended);
    Frames(1);
    EXPECT_TRUE(runner.ended);
    desk.CompleteAction(true);
    Seconds(1.0);
    // The wallet began at 0, so the three starting notes and the late one, worth 10 each, make
    // exactly 40.
    EXPECT_EQ(wallet->PlayerMoneyCount(), 4 * 10) << "all four notes were collected";
}

TEST_F(TutorialStepsTest, AWaitForCompleteStepEndsWithTheZonesNextSuccessNotAnInterruption) {
    zone_test::RecordingZone& zone = MakeZone(ActionID::Healing);
    people_test::TestPeople& healer = InitedPerson("Healer");
    auto& step = MakeStep<WaitForCompleteStep>("Heal");
    step.actionZone = &zone;
    runner.Run(step);
    // Gives the step time to begin and to start waiting on the zone before the first action.
    Frames(3);
    zone.BeginAction(healer);
    zone.CompleteAction(false);
    Frames(3);
    EXPECT_FALSE(runner.ended) << "an interrupted action is no success";

    // The same person starts again on the same zone: the interruption has neither ended the step
    // nor spoiled its wait for a later success.
    zone.BeginAction(healer);
    zone.CompleteAction(true);
    Frames(1);
    EXPECT_FALSE(runner.ended) << "the zone's wait ends one frame after the success";
    Frames(1);
    EXPECT_TRUE(runner.ended);
}

TEST_F(TutorialStepsTest, AWaitForMoneyCountStepWaitsForTheMissingUnit) {
    PlayerMoneyController& money = Wallet(99);
    auto& step = MakeStep<WaitForMoneyCount>("Save100");
    step.requireMoneyCount = 100;
    runner.Run(step);
    Seconds(1.0);
    EXPECT_FALSE(runner.ended);
    // 99 and 1 make exactly 100, and the step ends in the very next frame.
    money.AddMoney(1);
    Frames(1);
    EXPECT_TRUE(runner.ended);
}

}  // namespace
}  // namespace tutorial_test
