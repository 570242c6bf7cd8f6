/*
 * Runs an eating pen frame by frame and follows its pets from put-down to a finished meal. A pet
 * runs about for 4 s, queues under AwaitingEat, is sent once a portion is reserved for it, and
 * eats for 6 s. The reservation turns into spent stock when the meal begins, so the tests read the
 * queue, the reservations and the stock together to tell which stage a pet has reached. Pens must
 * be initialised before a pet is put down, and the time limits bracket the pen's own durations.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/clinic/zones/ActionID.h"
#include "tests/game/clinic/stations/StationFixture.h"

namespace {

using station_test::RecordingAnimal;
using station_test::StationFixture;
using station_test::TestPeople;

// Compared as a whole with the pet's flags, so a pet with another flag set as well does not count
// as eating.
const std::vector<bool> kEating{false, false, false, true};

class AnimalActionZoneTest : public StationFixture {
protected:
    // Settings that must be in place before Init cannot go through here; such a test calls MakePen
    // and Init itself.
    AnimalActionZone& Pen(int stock) {
        AnimalActionZone& pen = MakePen(stock);
        pen.Init();
        return pen;
    }

    // A rabbit with its care done, put down in the pen by its own carrier.
    RecordingAnimal& PutDown(AnimalActionZone& pen, const char* carrier = "Carrier") {
        RecordingAnimal& rabbit = Pet(AnimalType::Rabbit, CareId::Nothing);
        TestPeople& person = Carrying(rabbit, carrier);
        // These are EXPECTs because a fatal ASSERT needs a function returning void, and this one
        // returns the pet.
        EXPECT_TRUE(pen.CanInteract(person));
        EXPECT_TRUE(pen.IsAwailable());
        // Begin and complete follow each other without a frame between, so pets put down in a row
        // start their 4 s run at the same game time.
        pen.BeginAction(person);
        pen.CompleteAction(true);
        return rabbit;
    }

    static bool Eating(const BaseAnimal& pet) { return Bools(pet) == kEating; }
    static float FoodScale(const AnimalActionZone& pen) {
        return pen.eatObjects.front()->GetLocalScale().x;
    }
    // Drops the height, so distances to the pen's points are measured along the ground.
    static glm::vec3 Flat(glm::vec3 point) { return {point.x, 0.0f, point.z}; }
    int Stock(const AnimalActionZone& pen) const { return pen.fillModule->CurrentFill(); }
};

TEST_F(AnimalActionZoneTest, APetRunsAboutQueuesIsSentToTheFoodEatsAndIsDone) {
    AnimalActionZone& pen = Pen(10);
    EXPECT_EQ(pen.ActionID(), ActionID::Sleep) << "the timer shows the sleep icon";
    EXPECT_FLOAT_EQ(FoodScale(pen), 1.0f) << "food on show";
    RecordingAnimal& rabbit = PutDown(pen);
    EXPECT_FALSE(rabbit.InHand());
    EXPECT_NEAR(glm::distance(Flat(rabbit.GetTransform().GetPosition()), kPenDrop), 0.0f, 1e-5f);
    EXPECT_TRUE(pen.IsAwailable()) << "a pen takes the next pet at once";

    EXPECT_TRUE(Moving(rabbit)) << "it runs about";
    // 3.8 s and then at most 0.3 s more bracket the 4 s run: sent too early fails here, sent later
    // than 4.1 s fails below.
    Seconds(3.8);
    EXPECT_EQ(pen.AwaitingEat(), 0) << "still running its time";
    EXPECT_EQ(pen.ReservedFood(), 0);

    ASSERT_TRUE(RunUntil([&] { return pen.ReservedFood() == 1; }, 0.3)) << "sent after 4 s";
    EXPECT_EQ(pen.AwaitingEat(), 0);
    EXPECT_EQ(Stock(pen), 10) << "reserved, not yet eaten";

    ASSERT_TRUE(RunUntil([&] { return Eating(rabbit); }, 6.5));
    EXPECT_NEAR(glm::distance(Flat(rabbit.GetTransform().GetPosition()), kFood), 0.0f, 1e-4f);
    // The portion leaves the stock as the meal begins, not when it ends: 10 - 1 = 9, and the
    // reservation is cleared with it.
    EXPECT_EQ(Stock(pen), 9);
    EXPECT_EQ(pen.ReservedFood(), 0);
    EXPECT_FALSE(rabbit.IsCompleteProcedures());

    // 5.9 s without completion, then completion within 0.2 s, pins the meal to about 6 s.
    Seconds(5.9);
    EXPECT_FALSE(rabbit.IsCompleteProcedures()) << "eats for 6 s";
    ASSERT_TRUE(RunUntil([&] { return rabbit.IsCompleteProcedures(); }, 0.2));
    EXPECT_FLOAT_EQ(rabbit.TakeRange(), 2.0f) << "the pen's pick-up range";
    EXPECT_TRUE(Moving(rabbit)) << "it runs about until its visitor comes";
    // Well beyond the 4 s after which a pet first queues, so a done pet that was queued again
    // would show up here.
    Seconds(10.0);
    EXPECT_EQ(Stock(pen), 9) << "a done pet is not fed again";
    EXPECT_EQ(pen.AwaitingEat(), 0);
}

TEST_F(AnimalActionZoneTest, ASecondQueuedPetWaitsWhileTheFirstWalksToTheFood) {
    AnimalActionZone& pen = Pen(10);
    RecordingAnimal& first = PutDown(pen, "First");
    RecordingAnimal& second = PutDown(pen, "Second");

    ASSERT_TRUE(RunUntil([&] { return pen.ReservedFood() == 1; }, 4.3));
    EXPECT_EQ(pen.AwaitingEat(), 1);
    // Nine portions are still unreserved, so what holds the second pet back is the pet on its way,
    // not a lack of food.
    Seconds(2.0);
    EXPECT_EQ(pen.ReservedFood(), 1) << "one queued, one on its way: the queued one waits";
    EXPECT_EQ(pen.AwaitingEat(), 1);

    ASSERT_TRUE(RunUntil([&] { return Eating(first) || Eating(second); }, 5.0));
    ASSERT_TRUE(RunUntil([&] { return pen.ReservedFood() == 1 && pen.AwaitingEat() == 0; }, 0.1))
        << "sent once the first has arrived";
    // Both must be eating in the same frame, so the second has to arrive before the first one's 6
    // s meal is over.
    ASSERT_TRUE(RunUntil([&] { return Eating(first) && Eating(second); }, 7.0));
    EXPECT_EQ(Stock(pen), 8);
    ASSERT_TRUE(RunUntil(
        [&] { return first.IsCompleteProcedures() && second.IsCompleteProcedures(); }, 7.0));
}

TEST_F(AnimalActionZoneTest, PetsAreSentOnlyForPortionsNoOtherPetHolds) {
    // One portion left and three hungry pets: only one is sent, so no pet reaches an empty
    // bowl and the stock never goes below zero.
    AnimalActionZone& pen = Pen(1);
    std::vector<RecordingAnimal*> pets;
    for (const char* name : {"A", "B", "C"}) {
        pets.push_back(&PutDown(pen, name));
    }
    ASSERT_TRUE(RunUntil([&] { return pen.ReservedFood() == 1; }, 4.3));
    Seconds(2.0);
    EXPECT_EQ(pen.ReservedFood(), 1) << "the last portion is promised";
    EXPECT_EQ(pen.AwaitingEat(), 2);

    // Counts the pets eating at this moment; one that has finished drops out again.
    auto eating = [&] {
        int count = 0;
        for (const RecordingAnimal* pet : pets) {
            count += Eating(*pet) ? 1 : 0;
        }
        return count;
    };
    ASSERT_TRUE(RunUntil([&] { return eating() == 1; }, 5.0));
    EXPECT_EQ(Stock(pen), 0);
    EXPECT_EQ(pen.ReservedFood(), 0);
    Seconds(0.7);
    EXPECT_FLOAT_EQ(FoodScale(pen), 0.0f) << "the last portion eaten, the food shrank away";

    // Checked in every frame, because a reservation made and dropped in between would be missed by
    // a single check at the end.
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        ASSERT_EQ(pen.ReservedFood(), 0) << "nobody is sent to an empty bowl";
        ASSERT_GE(Stock(pen), 0);
    }
    EXPECT_EQ(pen.AwaitingEat(), 2) << "the others wait for food";
    EXPECT_EQ(LogCount("FillModule::SpendFill on the empty stock \"PenStock\": it stays at 0; "
                       "spend only while CurrentFill > 0"),
              0);

    EXPECT_TRUE(pen.TryFill(FilledType::Eat));
    EXPECT_EQ(Stock(pen), 10);
    ASSERT_TRUE(RunUntil([&] { return pen.ReservedFood() == 1; }, 0.1)) << "food came: sent";
    ASSERT_TRUE(RunUntil([&] { return eating() == 0; }, 10.0));
    // A reservation ends when its pet starts to eat, so an empty queue with none reserved means
    // the last meal has begun; the 6.5 s below cover its 6 s.
    ASSERT_TRUE(RunUntil([&] { return pen.AwaitingEat() == 0 && pen.ReservedFood() == 0; }, 20.0));
    Seconds(6.5);
    for (const RecordingAnimal* pet : pets) {
        EXPECT_TRUE(pet->IsCompleteProcedures());
    }
    // The first portion took the stock from 1 to 0, the refill made it 10, and the other two pets
    // leave 10 - 2 = 8.
    EXPECT_EQ(Stock(pen), 8) << "three portions in all";
}

TEST_F(AnimalActionZoneTest, AnEmptyPenTakesPetsAndFeedsThemWhenFoodComes) {
    AnimalActionZone& pen = MakePen(0);
    pen.runAreaRadius = 1.0f;  // room to run about in while it waits
    pen.Init();
    EXPECT_FLOAT_EQ(FoodScale(pen), 0.0f) << "no food on show";
    EXPECT_TRUE(pen.IsAwailable()) << "an empty pen still takes pets";
    RecordingAnimal& rabbit = PutDown(pen);

    // Longer than the 4 s run, so the pet has queued, but with a stock of 0 there is no portion to
    // reserve.
    Seconds(6.0);
    EXPECT_EQ(pen.AwaitingEat(), 1);
    EXPECT_EQ(pen.ReservedFood(), 0);
    EXPECT_TRUE(Moving(rabbit, 150)) << "it keeps running about while it waits";

    EXPECT_TRUE(pen.TryFill(FilledType::Eat));
    Seconds(0.3);
    EXPECT_GT(FoodScale(pen), 0.0f) << "the food grows back";
    EXPECT_EQ(pen.ReservedFood(), 1) << "and the queued pet is sent";
    // With the 0.3 s above this makes 1.05 s since the refill, just past the 1 s the food takes to
    // grow.
    Seconds(0.75);
    EXPECT_FLOAT_EQ(FoodScale(pen), 1.0f) << "full size after 1 s";
    ASSERT_TRUE(RunUntil([&] { return Eating(rabbit); }, 6.0));
    EXPECT_EQ(Stock(pen), 9);
}

TEST_F(AnimalActionZoneTest, TryFillTakesOnlyFood) {
    struct Case {
        const char* what;
        FilledType offered;
        int stockBefore;
        bool taken;
        int stockAfter;
    };
    // Food offered to a full pen still counts as taken, though the stock stays at 10; anything
    // else is refused and leaves the stock as it was.
    const Case cases[] = {
        {"food at 3", FilledType::Eat, 3, true, 10},
        {"food when full", FilledType::Eat, 10, true, 10},
        {"washing", FilledType::Wash, 3, false, 3},
        {"healing", FilledType::Heal, 3, false, 3},
        {"empty hands", FilledType::None, 3, false, 3},
    };
    AnimalActionZone& pen = Pen(10);
    for (const Case& c : cases) {
        // Sets the stock afresh for each case, so a fill in one does not carry over into the next.
        Store("PenStock", c.stockBefore);
        EXPECT_EQ(pen.TryFill(c.offered), c.taken) << c.what;
        EXPECT_EQ(Stock(pen), c.stockAfter) << c.what;
        EXPECT_EQ(pen.IsFull(), c.stockAfter == 10) << c.what;
    }
}

TEST_F(AnimalActionZoneTest, OnlyAPetOfThePensKindWithItsCareDoneIsTaken) {
    AnimalActionZone& pen = Pen(10);
    struct Case {
        const char* what;
        AnimalType kind;
        CareId care;
        bool accepted;
    };
    // Each refused pet differs from the accepted one in a single respect, its kind or its care, so
    // a failure names the rule that broke.
    const Case cases[] = {
        {"a cared-for rabbit", AnimalType::Rabbit, CareId::Nothing, true},
        {"a pig", AnimalType::Pig, CareId::Nothing, false},
        {"a rabbit needing washing", AnimalType::Rabbit, CareId::Washing, false},
        {"a rabbit needing healing", AnimalType::Rabbit, CareId::Healing, false},
    };
    for (const Case& c : cases) {
        RecordingAnimal& pet = Pet(c.kind, c.care);
        EXPECT_EQ(pen.CanInteract(Carrying(pet, c.what)), c.accepted) << c.what;
    }
    EXPECT_FALSE(pen.CanInteract(InitedPerson("EmptyHands")));
}

TEST_F(AnimalActionZoneTest, AnInterruptedPutDownLeavesThePetInTheArmsAndThePenUnchanged) {
    AnimalActionZone& pen = Pen(10);
    RecordingAnimal& rabbit = Pet(AnimalType::Rabbit, CareId::Nothing);
    TestPeople& carrier = Carrying(rabbit);
    const glm::vec3 face = pen.BeginAction(carrier);
    EXPECT_EQ(face, kPenDrop) << "the places' own point, on the ground";
    EXPECT_EQ(carrier.Animal(), &rabbit);
    Seconds(1.0);
    pen.CompleteAction(false);

    EXPECT_EQ(carrier.Animal(), &rabbit);
    EXPECT_TRUE(pen.IsAwailable());
    // Had the pen kept the pet in spite of the interruption, its 4 s run would be over by now and
    // it would be queued or hold a portion.
    Seconds(6.0);
    EXPECT_EQ(pen.AwaitingEat(), 0);
    EXPECT_EQ(pen.ReservedFood(), 0);
    EXPECT_EQ(Stock(pen), 10);
}

TEST_F(AnimalActionZoneTest, APetTakenOnItsWayToTheFoodHandsItsPortionBack) {
    // A single portion, so the second pet can be sent only if the first one's reservation is
    // released.
    AnimalActionZone& pen = Pen(1);
    RecordingAnimal& first = PutDown(pen, "First");
    RecordingAnimal& second = PutDown(pen, "Second");
    ASSERT_TRUE(RunUntil([&] { return pen.ReservedFood() == 1; }, 4.3));
    EXPECT_EQ(pen.AwaitingEat(), 1);

    // First in, first sent: it heads for the food while the other stays at the centre.
    const float before = glm::distance(Flat(first.GetTransform().GetPosition()), kFood);
    Seconds(1.0);
    EXPECT_LT(glm::distance(Flat(first.GetTransform().GetPosition()), kFood), before - 0.5f);
    TestPeople& taker = InitedPerson("Taker");
    taker.SetInventory(first);

    // ReservedFood was 1 before the pet was taken as well; the queue falling from 1 to 0 is what
    // shows that the portion changed hands.
    ASSERT_TRUE(RunUntil([&] { return pen.ReservedFood() == 1 && pen.AwaitingEat() == 0; }, 0.1))
        << "the portion is free again and goes to the other pet";
    ASSERT_TRUE(RunUntil([&] { return Eating(second); }, 7.0));
    EXPECT_EQ(Stock(pen), 0);
    EXPECT_EQ(pen.ReservedFood(), 0);
    EXPECT_FALSE(first.IsCompleteProcedures()) << "the pet taken away was not fed";
    EXPECT_EQ(taker.Animal(), &first);
    ASSERT_TRUE(RunUntil([&] { return second.IsCompleteProcedures(); }, 6.2));
}

}  // namespace
