#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Wait.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/clinic/assistants/BuyButton.h"
#include "game/flow/tutorial/BaseTutorialStep.h"
#include "game/flow/tutorial/BuyStep.h"
#include "game/flow/tutorial/FillStep.h"
#include "game/flow/tutorial/FinalStep.h"
#include "game/flow/tutorial/PickUpMoney.h"
#include "game/flow/tutorial/TutorialController.h"
#include "game/flow/tutorial/WaitForCompleteStep.h"
#include "game/flow/tutorial/WaitForMoneyCount.h"
#include "tests/game/autoplay/AutoPlayWorld.h"

namespace autoplay_test {
namespace {

using clinic_test::ClinicFixture;
using clinic_test::ClinicTuning;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const QueueSpawn kSpendingCats[] = {QueueSpawn::Cat};
constexpr std::uint64_t kSpendingSeed = 11;
constexpr glm::vec3 kMarker{9.0f, 0.0f, 1.0f};

// A tutorial step of a kind the autoplayer does not know: it ends when the player stands
// near its marker. The autoplayer can only go where the marker is.
class ReachMarkerStep final : public engine::Cloneable<ReachMarkerStep, BaseTutorialStep> {
public:
    const PlayerController* player = nullptr;

protected:
    void OnInit() override {}
    engine::Routine OnProccessRoutine() override {
        co_await engine::NextFrame();
        const engine::RoutineWait near = engine::Until([this] {
            const glm::vec3 at = player->GetTransform().GetPosition();
            const glm::vec3 marker = pointer->GetPosition();
            return std::hypot(at.x - marker.x, at.z - marker.z) <= 1.5f;
        });
        co_await near;
    }
    void OnComplete() override {}
};

// The assistant screen with its two buttons and their prices, brought up with the wallet
// as the canvas root would.
AssistantScreen& AddScreen(Clinic& c, std::vector<int> paymentCosts,
                           std::vector<int> assistantCosts) {
    engine::GameObject& panel = c.scene.CreateObject("AssistantScreen");
    AssistantScreen& screen = panel.AddComponent<AssistantScreen>();
    screen.paymentButton =
        &c.scene.CreateObject("PaymentButton", &panel.GetTransform()).AddComponent<BuyButton>();
    screen.paymentButton->costs = std::move(paymentCosts);
    screen.assistentButton =
        &c.scene.CreateObject("AssistantButton", &panel.GetTransform()).AddComponent<BuyButton>();
    screen.assistentButton->costs = std::move(assistantCosts);
    screen.Init(*c.wallet);
    return screen;
}

class AutoPlayerSpendingTest : public ClinicFixture {
protected:
    template <class Step>
    Step& AddStep(Clinic& c, TutorialController& tutorial, const char* name, CareId care,
                  std::vector<QueueSpawn> kinds) {
        Step& step = c.scene.CreateObject(name).AddComponent<Step>();
        step.stepName = name;
        step.awailableCare = care;
        step.queueSpawn = std::move(kinds);
        tutorial.tutorialSteps.push_back(&step);
        return step;
    }

    // A tutorial that teaches the loop in the small clinic: take a pet, feed the pen,
    // collect the table, go and see a spot, buy the healing station, save up some money.
    TutorialController& BuildTutorial(Clinic& c) {
        engine::GameObject& root = c.scene.CreateObject("Tutorial");
        TutorialController& tutorial = root.AddComponent<TutorialController>();
        tutorial.finalStep = &c.scene.CreateObject("Final").AddComponent<FinalStep>();
        AddStep<WaitForCompleteStep>(c, tutorial, "take_pet", CareId::Washing, {QueueSpawn::Cat})
            .actionZone = c.reception;
        AddStep<FillStep>(c, tutorial, "feed_pen", CareId::Washing,
                          {QueueSpawn::Cat, QueueSpawn::Rabbit})
            .actionZone = c.pen;
        AddStep<PickUpMoney>(c, tutorial, "collect", CareId::Washing, {QueueSpawn::Cat}).moneyZone =
            c.cashDesk;
        auto& visit =
            AddStep<ReachMarkerStep>(c, tutorial, "visit", CareId::Washing, {QueueSpawn::Cat});
        visit.player = c.player;
        engine::GameObject& marker = c.scene.CreateObject("Marker");
        marker.GetTransform().SetPosition(kMarker);
        visit.pointer = &marker.GetTransform();
        AddStep<BuyStep>(c, tutorial, "buy_healing", CareId::Washing, {QueueSpawn::Cat}).buyZone =
            c.healingArea;
        AddStep<WaitForMoneyCount>(c, tutorial, "earn", CareId::All, {QueueSpawn::Cat})
            .requireMoneyCount = 30;
        return tutorial;
    }
};

// The tutorial leads: each step's goal is what the autoplayer goes for, the unknown kind by
// walking up to its marker. Its money goes only where the running step says: neither the
// room that is for sale (and affordable) nor the assistant screen gets any of it until the
// tutorial is complete; then both do.
TEST_F(AutoPlayerSpendingTest, FollowsTheTutorialAndSpendsOnlyWhereItsStepSays) {
    ClinicTuning tuning = Stocked();
    tuning.penStartFill = 0;
    Clinic& c = Launch(kSpendingSeed, tuning);
    AddShelf(c, "WashShelf", extra::kWashShelf, FilledType::Wash);
    BuyArea& room = AddRoom(c, 10);
    TutorialController& tutorial = BuildTutorial(c);
    std::vector<std::string> finished;
    tutorial.OnStepComplete.Subscribe(
        [&finished](const std::string& name, int) { finished.push_back(name); });
    c.Start(kSpendingCats, CareId::Washing);
    AssistantScreen& screen = AddScreen(c, {5}, {5});
    tutorial.Init(*c.spawner);
    tutorial.Begin();
    AutoPlay play(c, &tutorial, &screen);

    bool spentEarly = false;
    const bool complete = c.RunUntil(
        [&] {
            spentEarly = spentEarly || room.IsBuyed() || play.player.ScreenPurchases() > 0;
            return tutorial.IsComplete();
        },
        400.0);
    ASSERT_TRUE(complete) << "finished: " << ::testing::PrintToString(finished) << play.Tail();
    EXPECT_THAT(finished,
                ElementsAre("take_pet", "feed_pen", "collect", "visit", "buy_healing", "earn"));
    EXPECT_THAT(play.trace, Contains(HasSubstr("FollowTarget to Marker")));
    EXPECT_FALSE(spentEarly) << "money went elsewhere during the tutorial";
    EXPECT_TRUE(c.healingArea->IsBuyed());

    ASSERT_TRUE(c.RunUntil([&] { return room.IsBuyed() && screen.PaymentBotLevel() == 0; }, 60.0))
        << play.Tail();
    EXPECT_EQ(screen.AssistantLevel(), 0);
    EXPECT_EQ(play.player.ScreenPurchases(), 2);
}

// Without a tutorial every area and the screen are fair game. Areas come first: the screen
// is pressed only with money to spare beyond the cheapest area for sale. The screen sells
// only the levels its buttons list prices for; the payment bot it buys runs the desk at
// once.
TEST_F(AutoPlayerSpendingTest, BuysAreasFirstThenTheScreensListedLevels) {
    Clinic& c = Launch(kSpendingSeed, Stocked());
    AddShelf(c, "WashShelf", extra::kWashShelf, FilledType::Wash);
    AddShelf(c, "HealShelf", extra::kHealShelf, FilledType::Heal);
    c.Start(kSpendingCats, CareId::All);
    AssistantScreen& screen = AddScreen(c, {30}, {20, 30});
    AutoPlay play(c, nullptr, &screen);

    bool pressedBeforeTheArea = false;
    const bool allBought = c.RunUntil(
        [&] {
            pressedBeforeTheArea = pressedBeforeTheArea ||
                                   (play.player.ScreenPurchases() > 0 && !c.healingArea->IsBuyed());
            return screen.PaymentBotLevel() == 0 && screen.AssistantLevel() == 1;
        },
        300.0);
    ASSERT_TRUE(allBought) << "payment " << screen.PaymentBotLevel() << ", assistant "
                           << screen.AssistantLevel() << play.Tail();
    EXPECT_FALSE(pressedBeforeTheArea);
    EXPECT_TRUE(c.cashDesk->BotIsActive()) << "the cashier works from the purchase on";

    // Money keeps coming; no level beyond the listed prices is bought.
    c.Seconds(60.0);
    EXPECT_GT(c.wallet->PlayerMoneyCount(), 30);
    EXPECT_EQ(screen.PaymentBotLevel(), 0);
    EXPECT_EQ(screen.AssistantLevel(), 1);
    EXPECT_EQ(play.player.ScreenPurchases(), 3);
}

}  // namespace
}  // namespace autoplay_test
