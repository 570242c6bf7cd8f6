/*
 * Runs visitors through the paying line of a desk and checks when a payment starts, what cancels
 * it and what a completed one leaves behind. A visitor has to reach the paying spot first; then
 * either the player standing at the desk or the bought cashier times the payment. Completion
 * raises the served count, saves it, reports a stage and brings a note onto the table, which the
 * player collects into the wallet. The bot's level is kept in the settings store, so tests that
 * need it from the start store it before they create the desk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Wait.h"
#include "tests/game/clinic/cashdesk/CashDeskFixture.h"

namespace cashdesk_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts how many waits on the desk's WaitForSuccessComplete have ended.
class PaymentWaiter final : public engine::Cloneable<PaymentWaiter> {
public:
    void Wait(MoneyZone& desk) { StartRoutine(WaitRoutine(desk)); }

    int ended = 0;

private:
    // The coroutine is suspended inside the wait, so the counter rises after the desk lets it go
    // on, once for each call to Wait.
    engine::Routine WaitRoutine(MoneyZone& desk) {
        co_await desk.WaitForSuccessComplete();
        ++ended;
    }
};

class MoneyZonePaymentTest : public CashDeskFixture {
protected:
    // A visitor from the far end of the room that has reached the paying spot.
    VisitorController& PayerOnSpot(QueueSpawn kind = QueueSpawn::Cat,
                                   CareId care = CareId::Washing) {
        VisitorController& visitor = Payer({4.0f, 0.0f, 6.0f}, kind, care);
        // An EXPECT is used because a fatal ASSERT returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(RunUntil([this] { return OnSpot(); }, 15.0)) << "the visitor should arrive";
        return visitor;
    }
    // The default of -1 keeps a count that was never saved apart from a saved zero.
    int StoredCount() { return scene.GetStore().GetInt("PlayerServicedCount", -1); }
};

TEST_F(MoneyZonePaymentTest, WithoutTheBotNobodyPaysUntilThePlayerStandsAtTheDesk) {
    MoneyZone& desk = Desk({.startMoney = 0});
    EXPECT_FALSE(desk.BotIsActive());
    EXPECT_FALSE(parts.cashier->GetGameObject().ActiveSelf());
    EXPECT_TRUE(parts.actionRound->ActiveSelf());
    EXPECT_FALSE(parts.buyBot->GetGameObject().ActiveSelf()) << "the desk never shows it";

    VisitorController& visitor = PayerOnSpot();
    // The cashier's payment takes about 2 s, so 4 s would be enough for one that had started
    // without anybody at the desk.
    Seconds(4.0);
    EXPECT_EQ(parts.line->PeekVisitor(), &visitor);
    EXPECT_FALSE(desk.IsPaymentRunning());
    EXPECT_EQ(desk.PlayerServiceCount(), 0);
}

TEST_F(MoneyZonePaymentTest, MovingBeforeThePaymentTimeIsUpCancelsItAndTheVisitorStays) {
    MoneyZone& desk = Desk({.startMoney = 0});
    VisitorController& visitor = PayerOnSpot();

    StandAtDesk();
    ASSERT_EQ(desk.IsAwailable(), false) << "the player should be working the desk";
    // Stops inside the payment time, so the bar is past its middle but not full when the player
    // leaves.
    Seconds(1.5);
    EXPECT_GT(parts.bar->fillAmount, 0.5f);
    EXPECT_LT(parts.bar->fillAmount, 1.0f);
    LeaveDesk();
    EXPECT_EQ(parts.bar->fillAmount, 0.0f);
    EXPECT_FALSE(desk.IsPaymentRunning());
    Seconds(3.0);
    EXPECT_EQ(parts.line->PeekVisitor(), &visitor);
    EXPECT_EQ(desk.PlayerServiceCount(), 0);
    EXPECT_THAT(Stages(), IsEmpty());
    EXPECT_EQ(desk.MoneyOnTable(), 0);

    // A step inside the zone cancels it too; standing still again starts from zero.
    StandAtDesk();
    Seconds(1.5);
    StepAtDesk();
    // If the 1.5 s before the step still counted, 1.5 + 1.6 = 3.1 s would have completed the
    // payment by now. The visitor still being there shows that the timing began again.
    Seconds(1.6);
    EXPECT_EQ(parts.line->PeekVisitor(), &visitor) << "a fresh payment takes the full time";
    EXPECT_TRUE(RunUntil([&] { return desk.PlayerServiceCount() == 1; }, 1.0));
    EXPECT_EQ(parts.line->PeekVisitor(), nullptr);
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_THAT(Stages(), ElementsAre("level_start 0 cat washing"));
}

TEST_F(MoneyZonePaymentTest, APaidVisitorsNoteJumpsOntoTheTableAndThePlayerCollectsIt) {
    MoneyZone& desk = Desk({.startMoney = 0});
    VisitorController& visitor = PayerOnSpot();
    // The pet is remembered before the payment, because its place is where the note is expected to
    // appear.
    const BaseAnimal* pet = visitor.Pet();

    StandAtDesk();
    ASSERT_TRUE(RunUntil([&] { return desk.PlayerServiceCount() == 1; }, 2.5));
    // The visitor lays its note down at its pet right away.
    EXPECT_EQ(desk.MoneyOnTable(), 1);
    ASSERT_EQ(DeskKit::Total(desk), 1);
    Money3DVisual* note = desk.MoneyStacks()[0]->Moneys()[0];
    EXPECT_NEAR(note->GetTransform().GetPosition().x, pet->GetTransform().GetPosition().x, 0.1f)
        << "it starts at the pet";

    // Leaving now does not undo a payment timed to its end.
    LeaveDesk();
    EXPECT_TRUE(RunUntil([&] { return visitor.IsCompletePayment(); }, 1.0));
    // Gives the half-second hop time to end, so the note rests in its slot when its local position
    // is read.
    Seconds(0.6);
    EXPECT_EQ(DeskKit::Counts(desk), std::vector<int>({1, 0, 0, 0}));
    const glm::vec3 onStack = note->GetTransform().GetLocalPosition();
    EXPECT_NEAR(onStack.y, 0.0f, 1e-4f) << "in the first stack's first slot";

    StandAtDesk();
    // The note leaves as collecting begins and its value arrives about 0.45 s later, so 0.7 s
    // covers the whole way into the wallet.
    Seconds(0.7);
    EXPECT_TRUE(desk.IsEmpty());
    EXPECT_EQ(wallet->PlayerMoneyCount(), 10);
    EXPECT_EQ(desk.MoneyOnTable(), 0);
    EXPECT_TRUE(RunUntil([&] { return !visitor.GetGameObject().ActiveSelf(); }, 10.0))
        << "the visitor walks out";
}

TEST_F(MoneyZonePaymentTest, WithTheBotPaymentsRunByThemselvesTheCashierWorkingEachOne) {
    // Level 0 already means that the cashier is owned; the value for not owned is -1. It has to be
    // stored before the desk is created, which is when the desk reads it.
    Store("PaymentBotLevel", 0);
    MoneyZone& desk = Desk({.startMoney = 0});
    EXPECT_TRUE(desk.BotIsActive());
    EXPECT_TRUE(parts.cashier->GetGameObject().ActiveSelf());
    EXPECT_FALSE(parts.actionRound->ActiveSelf());
    EXPECT_FALSE(parts.buyBot->GetGameObject().ActiveSelf());
    EXPECT_TRUE(desk.IsPaymentRunning());

    Payer({4.0f, 0.0f, 6.0f});
    Payer({5.0f, 0.0f, 7.0f}, QueueSpawn::Dog, CareId::Healing);
    ASSERT_TRUE(RunUntil([this] { return OnSpot(); }, 15.0));
    const double onSpot = scene.GetTime().time;
    ASSERT_TRUE(RunUntil([this] { return parts.cashier->CurrentWork() == WorkId::Healing; }, 1.0));
    // The cashier starts about 0.4 s after the visitor arrives and then works for 2 s. Both times
    // are seen at frame steps, hence a tolerance of a few frames.
    EXPECT_NEAR(scene.GetTime().time - onSpot, 0.4, 2 * kFrame);
    const double working = scene.GetTime().time;
    ASSERT_TRUE(RunUntil([&] { return desk.PlayerServiceCount() == 1; }, 3.0));
    EXPECT_NEAR(scene.GetTime().time - working, 2.0, 3 * kFrame);
    EXPECT_EQ(parts.cashier->CurrentWork(), WorkId::Nothing);

    ASSERT_TRUE(RunUntil([&] { return desk.PlayerServiceCount() == 2; }, 15.0));
    EXPECT_THAT(Stages(), ElementsAre("level_start 0 cat washing", "level_start 1 dog healing"));
    Seconds(0.7);
    // Two paid notes are dealt to the stacks in turn, so the first two stacks hold one each.
    EXPECT_EQ(DeskKit::Counts(desk), std::vector<int>({1, 1, 0, 0}));
    EXPECT_EQ(desk.MoneyOnTable(), 2);

    // The player's comings and goings do not touch the bot's loop.
    StandAtDesk();
    Seconds(0.5);
    LeaveDesk();
    EXPECT_TRUE(desk.IsPaymentRunning());
    Seconds(0.5);
    EXPECT_EQ(wallet->PlayerMoneyCount(), 20) << "the player collected both notes meanwhile";
}

TEST_F(MoneyZonePaymentTest, EveryPaidVisitIsReportedWithTheCountBeforeItAndCounted) {
    struct Case {
        QueueSpawn kind;
        CareId care;
        const char* reported;
    };
    // The report knows fewer kinds than the queue: a rabbit and a pig are reported as a dog, and a
    // visitor without a care as healing.
    const Case cases[] = {
        {QueueSpawn::Cat, CareId::Washing, "cat washing"},
        {QueueSpawn::Rabbit, CareId::Healing, "dog healing"},
        {QueueSpawn::Pig, CareId::Washing, "dog washing"},
        {QueueSpawn::Dog, CareId::Nothing, "dog healing"},
    };
    // Starting at 7 tells the count before a visit from the one after it: the four visits report
    // 7, 8, 9 and 10, and the count ends at 11.
    servedCount.Value(7);
    Store("PaymentBotLevel", 0);
    MoneyZone& desk = Desk({.startMoney = 0});
    float z = 5.0f;
    for (const Case& c : cases) {
        // The visitors start 1.5 apart, at z = 5, 6.5, 8 and 9.5, and the reports are expected in
        // this order.
        Payer({4.0f, 0.0f, z}, c.kind, c.care);
        z += 1.5f;
    }
    ASSERT_TRUE(RunUntil([&] { return desk.PlayerServiceCount() == 11; }, 40.0));
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back("level_start " + std::to_string(7 + i) + " " + cases[i].reported);
    }
    EXPECT_EQ(Stages(), expected);
    EXPECT_EQ(StoredCount(), 11);
    EXPECT_EQ(servedCount.Value(), 11) << "the pets' own count stays in step";
}

TEST_F(MoneyZonePaymentTest, BuyingTheCashierAtItsAreaSwitchesTheDeskToPayingByItself) {
    MoneyZone& desk = Desk({.startMoney = 0, .botCost = 60});
    wallet->AddMoney(100);
    BuyArea& area = *parts.buyBot;
    area.GetGameObject().SetActive(true);  // as a tutorial step shows it

    // The purchase is begun directly on the area, so the player need not walk there. It takes the
    // cost of 60 from the 100 in the wallet and leaves 40.
    area.BeginAction(*player);
    ASSERT_TRUE(RunUntil([&] { return desk.BotIsActive(); }, 5.0));
    EXPECT_EQ(wallet->PlayerMoneyCount(), 40);
    // The fallback of -9 is neither the bought level 0 nor the unbought -1, so a missing key
    // cannot pass for either.
    EXPECT_EQ(scene.GetStore().GetInt("PaymentBotLevel", -9), 0);
    EXPECT_TRUE(parts.cashier->GetGameObject().ActiveSelf());
    EXPECT_EQ(parts.cashier->CurrentWork(), WorkId::Nothing);
    EXPECT_FALSE(parts.actionRound->ActiveSelf());
    EXPECT_FALSE(area.GetGameObject().ActiveSelf());
    EXPECT_TRUE(desk.IsPaymentRunning());
    // The area has already hidden itself after the sale; this closes the interaction opened by
    // BeginAction above.
    area.CompleteAction(true);

    PayerOnSpot();
    EXPECT_TRUE(RunUntil([&] { return desk.PlayerServiceCount() == 1; }, 3.0))
        << "paid with the player away";
}

TEST_F(MoneyZonePaymentTest, ABotLevelRaisedElsewhereTakesEffectAtOnce) {
    MoneyZone& desk = Desk({.startMoney = 0});
    PayerOnSpot();
    parts.buyBot->GetGameObject().SetActive(true);

    // A second handler on the same registry and key stands for another screen. No frame runs
    // between its write and the checks, so the desk has to react within the write itself.
    IntPlayerPrefsHandler screenLevel(registry, "PaymentBotLevel", -1);
    screenLevel.Value(0);
    EXPECT_TRUE(desk.BotIsActive());
    EXPECT_TRUE(parts.cashier->GetGameObject().ActiveSelf());
    EXPECT_FALSE(parts.actionRound->ActiveSelf());
    EXPECT_FALSE(parts.buyBot->GetGameObject().ActiveSelf()) << "nobody pays for it twice";
    EXPECT_TRUE(desk.IsPaymentRunning());
    EXPECT_TRUE(RunUntil([&] { return desk.PlayerServiceCount() == 1; }, 3.0));

    // An upgrade later changes nothing more at the desk.
    screenLevel.Value(1);
    EXPECT_TRUE(desk.IsPaymentRunning());
}

TEST_F(MoneyZonePaymentTest, ABotPaidForButNeverDeliveredArrivesAtTheNextLaunch) {
    // The area's last portion was stored, but the game closed before it announced the sale.
    Store("PaymentBotArea", 0);
    MoneyZone& desk = Desk({.startMoney = 0});
    EXPECT_TRUE(desk.BotIsActive());
    EXPECT_EQ(scene.GetStore().GetInt("PaymentBotLevel", -9), 0);
    EXPECT_TRUE(parts.cashier->GetGameObject().ActiveSelf());
    EXPECT_TRUE(desk.IsPaymentRunning());
}

TEST_F(MoneyZonePaymentTest, OnlyThePlayerWorksTheDesk) {
    MoneyZone& desk = Desk();
    EXPECT_TRUE(desk.CanInteract(*player));
    EXPECT_FALSE(desk.CanInteract(kit.MakeHelper()));
    EXPECT_FALSE(desk.CanInteract(Spawn({3.0f, 0.0f, 3.0f})));
}

TEST_F(MoneyZonePaymentTest, AWaitForAPaymentEndsOnlyWithACompletedOne) {
    MoneyZone& desk = Desk({.startMoney = 0});
    PaymentWaiter& waiter = Object("Waiter").AddComponent<PaymentWaiter>();
    // This wait begins before any payment, so it has to stay pending through the cancelled one and
    // end with the completed one.
    waiter.Wait(desk);
    PayerOnSpot();

    StandAtDesk();
    Seconds(1.0);
    StepAtDesk();
    LeaveDesk();
    Frames(5);
    EXPECT_EQ(waiter.ended, 0) << "a cancelled payment is no payment";

    StandAtDesk();
    ASSERT_TRUE(RunUntil([&] { return desk.PlayerServiceCount() == 1; }, 2.5));
    Frames(2);
    EXPECT_EQ(waiter.ended, 1);

    // A payment made while nobody waited ends the next wait at once.
    PayerOnSpot();
    // The player has not left the desk since the first payment, so the second visitor is served
    // without another StandAtDesk.
    ASSERT_TRUE(RunUntil([&] { return desk.PlayerServiceCount() == 2; }, 5.0));
    waiter.Wait(desk);
    Frames(1);
    EXPECT_EQ(waiter.ended, 2);
    // The wait before this one used up the remembered payment, so this one finds nothing and stays
    // pending.
    waiter.Wait(desk);
    Frames(3);
    EXPECT_EQ(waiter.ended, 2);
}

TEST_F(MoneyZonePaymentTest, AVisitorsObjectWithoutANoteIsRemovedWithoutAValue) {
    MoneyZone& desk = Desk({.startMoney = 0});
    engine::GameObject& junk = Object("NotANote");
    desk.AddVisitorMoney(junk, player->GetTransform(), glm::vec3(0.0f));
    // Destruction is only pending at this point; the object is not gone before the call returns.
    EXPECT_TRUE(junk.IsDestroyPending());
    EXPECT_EQ(desk.MoneyOnTable(), 0);
    EXPECT_TRUE(desk.IsEmpty());
}

}  // namespace
}  // namespace cashdesk_test
