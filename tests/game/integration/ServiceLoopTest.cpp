#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/vec3.hpp>

#include "tests/game/integration/ClinicFixture.h"

namespace clinic_test {
namespace {

using ::testing::ElementsAre;

const QueueSpawn kCats[] = {QueueSpawn::Cat};
const QueueSpawn kRabbits[] = {QueueSpawn::Rabbit};
constexpr std::uint64_t kSeed = 7;

// Where the player waits for a payer without standing in the cash desk's volume.
constexpr glm::vec3 kByTheDesk{-5.0f, 0.0f, 5.0f};

class ServiceLoopTest : public ClinicFixture {
protected:
    // The player waits by the desk until `payer` stands on the paying spot, then steps into
    // the desk's volume and stands still until the payment has been made; whether it was.
    // Stepping in only then starts the payment as the player stops, so it ends (after the
    // 1.5 s payment) halfway between two of the 0.2 s note pulls that began with it: the
    // new note is still on the table when this returns.
    static bool PayAtTheDesk(Clinic& c, const VisitorController& payer, int servedAfter) {
        if (!c.WalkTo(kByTheDesk)) {
            ADD_FAILURE() << "the player could not get to the desk";
            return false;
        }
        const bool onSpot = c.RunUntil(
            [&] {
                return c.payLine->PeekVisitor() == &payer &&
                       c.payLine->PeekOnPosition(MoneyZone::kOnSpotDistance);
            },
            40.0);
        if (!onSpot) {
            ADD_FAILURE() << "the visitor never reached the paying spot";
            return false;
        }
        if (!c.WalkInto(*c.cashDesk)) {
            ADD_FAILURE() << "the player could not step into the desk's volume";
            return false;
        }
        return c.RunUntil([&] { return c.cashDesk->PlayerServiceCount() == servedAfter; }, 4.0);
    }
};

// The whole service loop on the engine clock with a player that only walks and stands: a
// burst of visitors, a cat washed and put to bed, its visitor paying, the notes collected
// and spent on the healing station, a rabbit healed, fed in the pen and paid for; then the
// game is closed and started again on the same save.
TEST_F(ServiceLoopTest, APetsWholeRoadPaysForAStationAndTheSaveKeepsItAll) {
    Clinic& c = Launch(kSeed);
    c.Start(kCats, CareId::Washing);
    EXPECT_TRUE(c.healingArea->GetGameObject().ActiveSelf()) << "brought up by its station";
    // As a tutorial step would: after the first visitor, rabbits that need healing.
    c.spawner->SetAwailableSpawn(kRabbits, CareId::Healing);

    // Visitors arrive in a burst, long before the first regular spawn.
    ASSERT_TRUE(c.RunUntil([&] { return c.Visitors().size() >= 3; }, 5.0));
    VisitorController& catOwner = *c.Visitors()[0];
    VisitorController& rabbitOwner = *c.Visitors()[1];
    ASSERT_NE(catOwner.Pet(), nullptr);
    ASSERT_NE(rabbitOwner.Pet(), nullptr);
    BaseAnimal& cat = *catOwner.Pet();
    BaseAnimal& rabbit = *rabbitOwner.Pet();
    EXPECT_EQ(cat.AnimalType(), AnimalType::Cat);
    EXPECT_EQ(cat.RequiredCare(), CareId::Washing);
    EXPECT_EQ(rabbit.AnimalType(), AnimalType::Rabbit);
    EXPECT_EQ(rabbit.RequiredCare(), CareId::Healing);
    ASSERT_TRUE(c.RunUntil([&] { return c.receptionLine->PeekOnPosition(1.0f); }, 10.0))
        << "the first visitor walks up to the desk";
    EXPECT_EQ(c.receptionLine->PeekVisitor(), &catOwner);

    // The desk: the cat goes into the player's arms and its visitor off to wait.
    ASSERT_TRUE(c.WalkInto(*c.reception));
    ASSERT_TRUE(c.RunUntil([&] { return c.player->Animal() == &cat; }, 3.0));
    EXPECT_TRUE(cat.InHand());
    EXPECT_EQ(catOwner.Animal(), nullptr);
    EXPECT_EQ(c.receptionLine->PeekVisitor(), &rabbitOwner);

    // The station its care names.
    ASSERT_EQ(c.NextZoneFor(cat), c.wash);
    ASSERT_TRUE(c.WalkInto(*c.wash));
    ASSERT_TRUE(c.RunUntil(
        [&] { return cat.RequiredCare() == CareId::Nothing && c.player->Animal() == &cat; }, 3.0));
    EXPECT_EQ(c.wash->fillModule->CurrentFill(), 5);

    // To rest: a cat in a bed.
    ASSERT_EQ(c.NextZoneFor(cat), c.bed);
    ASSERT_TRUE(c.WalkInto(*c.bed));
    ASSERT_TRUE(c.RunUntil([&] { return c.bed->Animal() == &cat && !c.player->IsFull(); }, 3.0));
    EXPECT_FALSE(cat.IsCompleteProcedures());

    // It sleeps, wakes, and its visitor comes for it and queues at the cash desk.
    ASSERT_TRUE(c.RunUntil([&] { return c.payLine->PeekVisitor() == &catOwner; }, 30.0));
    EXPECT_TRUE(cat.IsCompleteProcedures());
    EXPECT_EQ(catOwner.Animal(), &cat);
    EXPECT_EQ(c.bed->Animal(), nullptr) << "the bed is free again";

    // It pays; its note reaches the stacks, and the player, standing on, collects it into
    // the wallet with the two the table started with.
    EXPECT_EQ(c.NotesOnStacks(), 2);
    ASSERT_TRUE(PayAtTheDesk(c, catOwner, 2));
    EXPECT_EQ(c.NotesOnStacks(), 1) << "the start notes are collected, the new one is down";
    ASSERT_TRUE(c.RunUntil([&] { return c.wallet->PlayerMoneyCount() == 30; }, 3.0));
    EXPECT_EQ(c.NotesOnStacks(), 0);
    EXPECT_EQ(c.cashDesk->MoneyOnTable(), 0);

    // The money buys the healing station's area, which unlocks the station.
    EXPECT_FALSE(c.healing->IsActive());
    EXPECT_FALSE(c.healing->selfCollider->IsEnabled()) << "nobody can walk into it locked";
    ASSERT_TRUE(c.WalkInto(*c.healingArea));
    ASSERT_TRUE(c.RunUntil([&] { return c.healing->IsActive(); }, 6.0));
    EXPECT_EQ(c.wallet->PlayerMoneyCount(), 5);
    EXPECT_TRUE(c.healingArea->IsBuyed());
    EXPECT_FALSE(c.healingArea->GetGameObject().ActiveSelf());
    EXPECT_TRUE(c.healing->selfCollider->IsEnabled());

    // The rabbit, healed at the station just bought.
    ASSERT_EQ(c.receptionLine->PeekVisitor(), &rabbitOwner);
    ASSERT_TRUE(c.WalkInto(*c.reception));
    ASSERT_TRUE(c.RunUntil([&] { return c.player->Animal() == &rabbit; }, 3.0));
    ASSERT_EQ(c.NextZoneFor(rabbit), c.healing);
    ASSERT_TRUE(c.WalkInto(*c.healing));
    ASSERT_TRUE(c.RunUntil(
        [&] { return rabbit.RequiredCare() == CareId::Nothing && c.player->Animal() == &rabbit; },
        3.0));
    EXPECT_EQ(c.healing->fillModule->CurrentFill(), 3);

    // To rest: a rabbit in a pen. The pen has no food, so the player fetches some from the
    // shelf on the way, the rabbit in its arms, and fills the pen as it walks in.
    ASSERT_EQ(c.NextZoneFor(rabbit), c.pen);
    EXPECT_EQ(c.pen->fillModule->CurrentFill(), 0);
    ASSERT_TRUE(c.WalkInto(*c.foodShelf));
    ASSERT_TRUE(c.RunUntil([&] { return c.player->CurrentFilledType() == FilledType::Eat; }, 3.0));
    EXPECT_EQ(c.player->Animal(), &rabbit);
    ASSERT_TRUE(c.WalkInto(*c.pen));
    ASSERT_TRUE(c.RunUntil([&] { return !c.player->IsFull(); }, 3.0));
    EXPECT_EQ(c.player->CurrentFilledType(), FilledType::None) << "the food went into the pen";
    ASSERT_TRUE(c.RunUntil([&] { return rabbit.IsCompleteProcedures(); }, 15.0))
        << "it runs about, is sent to the food and eats";
    EXPECT_EQ(c.pen->fillModule->CurrentFill(), 9);

    // Its visitor collects it and pays; the player walks off at once, so the note stays on
    // the table.
    ASSERT_TRUE(PayAtTheDesk(c, rabbitOwner, 4));
    EXPECT_EQ(rabbitOwner.Animal(), &rabbit);
    ASSERT_TRUE(c.WalkTo(kByTheDesk));
    c.Seconds(Money3DVisual::kJumpSeconds + 0.1);
    ASSERT_EQ(c.NotesOnStacks(), 1);
    EXPECT_EQ(c.cashDesk->MoneyOnTable(), 1);
    EXPECT_EQ(c.wallet->PlayerMoneyCount(), 5);
    for (const MoneyStackController* stack : c.cashDesk->MoneyStacks()) {
        for (const Money3DVisual* note : stack->Moneys()) {
            EXPECT_LT(glm::distance(note->GetTransform().GetPosition(),
                                    stack->GetTransform().GetPosition()),
                      0.01f)
                << "the note has hopped onto its stack";
        }
    }

    // Each pet the player served counted once when its rest was over and once when its
    // visitor paid; each report carries the count before it.
    EXPECT_THAT(c.Stages(),
                ElementsAre("level_start 0 cat washing", "level_complete 0 cat washing",
                            "level_start 1 cat washing", "level_start 2 dog healing",
                            "level_complete 2 dog healing", "level_start 3 dog healing"));

    // Closed and started again on the same save (with another seed, so that nothing comes
    // out the same by chance).
    Clinic& next = Relaunch(kSeed + 1);
    next.Start(kCats, CareId::Washing);
    EXPECT_EQ(next.wallet->PlayerMoneyCount(), 5);
    EXPECT_EQ(next.wash->fillModule->CurrentFill(), 5);
    EXPECT_EQ(next.healing->fillModule->CurrentFill(), 3);
    EXPECT_EQ(next.pen->fillModule->CurrentFill(), 9);
    EXPECT_EQ(next.cashDesk->MoneyOnTable(), 1);
    EXPECT_EQ(next.NotesOnStacks(), 1) << "the note left, not the first launch's start notes";
    EXPECT_TRUE(next.healingArea->IsBuyed());
    EXPECT_FALSE(next.healingArea->GetGameObject().ActiveSelf());
    EXPECT_TRUE(next.healing->IsActive());
    EXPECT_TRUE(next.healing->IsAwailable());
    EXPECT_EQ(next.cashDesk->PlayerServiceCount(), 4);
    EXPECT_EQ(store.GetInt("PlayerServicedCount", -1), 4);

    // The note laid out again is one the player can collect.
    ASSERT_TRUE(next.WalkInto(*next.cashDesk));
    ASSERT_TRUE(next.RunUntil([&] { return next.wallet->PlayerMoneyCount() == 15; }, 3.0));
    EXPECT_EQ(next.cashDesk->MoneyOnTable(), 0);
}

}  // namespace
}  // namespace clinic_test
