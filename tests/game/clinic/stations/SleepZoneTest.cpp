/*
 * Follows a pet through a sleeping bed: the put-down, the counted sleep, the waking and the wait
 * until somebody collects it. Most tests put a cat down through BeginAction and
 * CompleteAction(true), then step the scene and watch the pet's state, the remaining time and
 * whether the bed is available. The bed stays taken from the completed put-down until the pet is
 * picked up or destroyed, not merely until it wakes. Sleep is counted in physics steps, so a step
 * counter in the same scene serves as the clock where the exact count matters.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/actors/people/AnimationController.h"
#include "game/clinic/zones/ActionID.h"
#include "tests/game/clinic/stations/StationFixture.h"

namespace {

using station_test::RecordingAnimal;
using station_test::StationFixture;
using station_test::StepCounter;
using station_test::TestPeople;

class SleepZoneTest : public StationFixture {
protected:
    SleepZone& bed = MakeBed(AnimalType::Cat);
    // Lives in the same scene as the bed, so it counts the physics steps that the scene runs,
    // whatever number of them falls into one frame.
    StepCounter& counter = Object("Steps").AddComponent<StepCounter>();

    void SetUp() override { bed.Init(); }

    // A cat with its care done, put down in the bed by a carrier.
    RecordingAnimal& PutDownCat(TestPeople*& carrier) {
        // The pet needs no care, because the bed refuses one that still does. The carrier goes
        // back through the reference parameter, and the sleep has already begun when this returns.
        RecordingAnimal& cat = Pet(AnimalType::Cat, CareId::Nothing);
        carrier = &Carrying(cat);
        bed.BeginAction(*carrier);
        bed.CompleteAction(true);
        return cat;
    }
};

TEST_F(SleepZoneTest, AFreeBedReadsNoSleepAndIsAvailable) {
    EXPECT_EQ(bed.ActionID(), ActionID::Sleep);
    EXPECT_EQ(bed.AnimalType(), AnimalType::Cat);
    EXPECT_TRUE(bed.IsActive());
    EXPECT_TRUE(bed.IsAwailable());
    EXPECT_EQ(bed.RemainingSleepTime(), 0.0f);
    EXPECT_EQ(bed.Animal(), nullptr);
}

TEST_F(SleepZoneTest, ThePutDownKeepsThePetInTheArmsUntilItCompletes) {
    RecordingAnimal& cat = Pet(AnimalType::Cat, CareId::Nothing);
    TestPeople& carrier = Carrying(cat);
    ASSERT_TRUE(bed.CanInteract(carrier));

    const glm::vec3 face = bed.BeginAction(carrier);
    // The carrier turns towards the bed's place at ground height, and the pet is still in the arms
    // at this point.
    EXPECT_EQ(face, glm::vec3(kBed.x, 0.0f, kBed.z));
    EXPECT_EQ(carrier.Animal(), &cat) << "nothing changes while putting down";
    EXPECT_EQ(carrier.GetAnimationController()->CurrentWork(), WorkId::Nothing);

    bed.CompleteAction(true);
    EXPECT_FALSE(carrier.IsFull());
    EXPECT_FALSE(cat.InHand());
    EXPECT_EQ(bed.Animal(), &cat);
    EXPECT_NEAR(glm::distance(cat.GetTransform().GetPosition(), kBed), 0.0f, 1e-5f);
    EXPECT_EQ(Bools(cat), (std::vector<bool>{false, true, false, false})) << "sleep";
    EXPECT_EQ(Effects(cat), std::vector<std::string>{"SleepingFx"});
    EXPECT_EQ(cat.hooks.back(), "OnSleep");
    // Sleep lasts 6 s in steps of 0.02 s, which makes 300 steps. One step is already taken off
    // when CompleteAction returns, leaving 5.98 s.
    EXPECT_FLOAT_EQ(bed.RemainingSleepTime(), 6.0f - 0.02f) << "the first step is taken at once";
    EXPECT_FALSE(bed.IsAwailable());
}

TEST_F(SleepZoneTest, ThePetWakesAfterThreeHundredPhysicsSteps) {
    TestPeople* carrier = nullptr;
    RecordingAnimal& cat = PutDownCat(carrier);
    const int start = counter.steps;

    // Stepping by the counter rather than by seconds pins the boundary: still asleep at 299 steps,
    // awake at 300.
    while (counter.steps - start < 299) {
        Frames(1);
    }
    EXPECT_FALSE(cat.IsCompleteProcedures()) << "299 steps";
    EXPECT_GT(bed.RemainingSleepTime(), 0.0f);
    while (counter.steps - start < 300) {
        Frames(1);
    }
    EXPECT_TRUE(cat.IsCompleteProcedures()) << "300 steps";
    EXPECT_EQ(bed.RemainingSleepTime(), 0.0f) << "awake and waiting reads 0";
    EXPECT_FLOAT_EQ(cat.TakeRange(), 2.0f) << "the bed's pick-up range";
    EXPECT_EQ(Bools(cat), (std::vector<bool>{true, false, false, false})) << "awake";
    EXPECT_TRUE(Effects(cat).empty()) << "the sleeping effect is gone";
}

TEST_F(SleepZoneTest, TheBedIsTakenUntilTheVisitorCollectsThePet) {
    TestPeople* carrier = nullptr;
    RecordingAnimal& cat = PutDownCat(carrier);
    RecordingAnimal& second = Pet(AnimalType::Cat, CareId::Nothing);
    TestPeople& secondCarrier = Carrying(second, "Second");
    // CanInteract judges the person and the pet, not whether the bed is free. It holds here
    // although the bed is occupied, so a caller has to ask IsAwailable as well.
    EXPECT_TRUE(bed.CanInteract(secondCarrier));

    Seconds(3.0);
    EXPECT_FALSE(bed.IsAwailable()) << "asleep";
    // About 3 s of the 6 s sleep are left, so a limit of 4 s is enough.
    ASSERT_TRUE(RunUntil([&] { return cat.IsCompleteProcedures(); }, 4.0));
    Seconds(2.0);
    EXPECT_FALSE(bed.IsAwailable()) << "awake, waiting for its visitor";
    EXPECT_EQ(bed.Animal(), &cat);

    TestPeople& visitor = InitedPerson("Visitor");
    // Taking the pet into the visitor's arms is the only signal given; the bed finds out by itself
    // within the next frame.
    visitor.SetInventory(cat);
    Frames(1);
    EXPECT_TRUE(bed.IsAwailable()) << "collected";
    EXPECT_EQ(bed.Animal(), nullptr);
    EXPECT_EQ(bed.RemainingSleepTime(), 0.0f);

    bed.BeginAction(secondCarrier);
    bed.CompleteAction(true);
    EXPECT_EQ(bed.Animal(), &second) << "the next pet goes to sleep";
}

TEST_F(SleepZoneTest, AnInterruptedPutDownLeavesThePetInTheArmsAndTheBedFree) {
    RecordingAnimal& cat = Pet(AnimalType::Cat, CareId::Nothing);
    TestPeople& carrier = Carrying(cat);
    bed.BeginAction(carrier);
    Seconds(1.0);
    bed.CompleteAction(false);

    EXPECT_EQ(carrier.Animal(), &cat);
    EXPECT_TRUE(cat.InHand());
    EXPECT_TRUE(bed.IsAwailable());
    EXPECT_EQ(bed.Animal(), nullptr);
    EXPECT_EQ(bed.RemainingSleepTime(), 0.0f);
    // Longer than the full 6 s sleep, so a count started by the interrupted put-down would have
    // run out and completed the pet.
    Seconds(7.0);
    EXPECT_FALSE(cat.IsCompleteProcedures());
}

TEST_F(SleepZoneTest, OnlyAPetOfTheBedsKindWithItsCareDoneIsTaken) {
    struct Case {
        const char* what;
        AnimalType kind;
        CareId care;
        bool accepted;
    };
    const Case cases[] = {
        {"a cared-for cat", AnimalType::Cat, CareId::Nothing, true},
        {"a dog", AnimalType::Dog, CareId::Nothing, false},
        {"a cat needing washing", AnimalType::Cat, CareId::Washing, false},
        {"a cat needing healing", AnimalType::Cat, CareId::Healing, false},
    };
    // CanInteract is only a question and no action is begun, so one free bed can serve all the
    // cases. Each case gets its own pet and carrier.
    for (const Case& c : cases) {
        RecordingAnimal& pet = Pet(c.kind, c.care);
        EXPECT_EQ(bed.CanInteract(Carrying(pet, c.what)), c.accepted) << c.what;
    }
    EXPECT_FALSE(bed.CanInteract(InitedPerson("EmptyHands")));
}

TEST_F(SleepZoneTest, ABedSwitchedOffAndOnAgainStillWakesItsPet) {
    TestPeople* carrier = nullptr;
    RecordingAnimal& cat = PutDownCat(carrier);
    Seconds(2.0);
    bed.GetGameObject().SetActive(false);
    // Read after switching off, so that the 5 s that follow can be compared with a value that must
    // stand still.
    const float left = bed.RemainingSleepTime();
    Seconds(5.0);
    EXPECT_FLOAT_EQ(bed.RemainingSleepTime(), left) << "no sleep is counted while off";
    EXPECT_FALSE(cat.IsCompleteProcedures());

    bed.GetGameObject().SetActive(true);
    Seconds(3.0);
    EXPECT_FALSE(cat.IsCompleteProcedures());
    // The 2 s before the switch-off and the 3 s after it make 5 s of sleep, which leaves about 1
    // s. Counting afresh from 6 s would leave 3 s and miss the limit of 1.5 s.
    ASSERT_TRUE(RunUntil([&] { return cat.IsCompleteProcedures(); }, 1.5)) << "it sleeps on";
    InitedPerson("Visitor").SetInventory(cat);
    Frames(1);
    EXPECT_TRUE(bed.IsAwailable());
}

TEST_F(SleepZoneTest, APetThatIsGoneFreesTheBed) {
    TestPeople* carrier = nullptr;
    RecordingAnimal& cat = PutDownCat(carrier);
    Seconds(1.0);
    // Nobody picks this pet up, so the bed has to notice that its sleeper no longer exists.
    scene.Destroy(cat.GetGameObject());
    Frames(2);
    ASSERT_TRUE(RunUntil([&] { return bed.IsAwailable(); }, 0.1));
    EXPECT_EQ(bed.RemainingSleepTime(), 0.0f);
}

}  // namespace
