/*
 * Tests a shelf that hands a supply to a person. BeginAction returns the point to face and starts
 * opening the lid; CompleteAction shuts the lid and hands the supply over only when told true. The
 * fixture builds shelves and a carrier whose handed list and belt show what arrived, and time runs
 * between the two calls so that the lid's angle and the person's work can be sampled. CanInteract
 * is a separate question which BeginAction does not enforce, so someone who carries no supplies
 * can still be served.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/WorkId.h"
#include "game/clinic/zones/ActionID.h"
#include "game/clinic/zones/FilledType.h"
#include "game/clinic/zones/GetFillObjectZone.h"
#include "tests/game/clinic/zones/ZoneFixture.h"

namespace {

using Kinds = std::vector<FilledType>;
using people_test::TestPeople;
using zone_test::TestCarrier;
using zone_test::ZoneFixture;

constexpr glm::vec3 kShelfPosition{6.0f, 0.0f, -3.0f};
constexpr glm::vec3 kClosed{0.0f, 30.0f, 0.0f};
constexpr glm::vec3 kOpen{-110.0f, 30.0f, 0.0f};

class GetFillObjectZoneTest : public ZoneFixture {
protected:
    GetFillObjectZone& MakeShelf(FilledType kind, bool withLid = true) {
        engine::GameObject& object = Object("Shelf");
        object.GetTransform().SetPosition(kShelfPosition);
        GetFillObjectZone& shelf = object.AddComponent<GetFillObjectZone>();
        shelf.filledType = kind;
        if (withLid) {
            engine::Transform& lid =
                scene.CreateObject("Lid", &object.GetTransform()).GetTransform();
            // Set before Init, because the shelf is given only its open rotation; the shut one is
            // the angle the lid stands at.
            lid.SetLocalEulerAngles(kClosed);
            shelf.rotateObject = &lid;
            shelf.openRotate = kOpen;
        }
        shelf.Init();
        return shelf;
    }

    // Degrees between the lid's local rotation and the local Euler angles, the short way.
    float LidOff(const GetFillObjectZone& shelf, glm::vec3 eulerDegrees) {
        // The probe only turns the Euler angles into a quaternion by the engine's own rules, so
        // the order of the axes need not be repeated here.
        engine::Transform& probe = Object("Probe").GetTransform();
        probe.SetLocalEulerAngles(eulerDegrees);
        // atan2 of the turn's halves keeps small angles exact, where acos of a dot near 1
        // would not.
        const glm::quat turn =
            glm::inverse(probe.GetLocalRotation()) * shelf.rotateObject->GetLocalRotation();
        // The quaternion holds the cosine of half the angle in w and the sine in x, y, z, so a lid
        // turned from shut to open gives 2 * 55 = 110 degrees. Since q and -q are the same
        // rotation, w is taken without its sign, which keeps the result at 180 or below.
        return glm::degrees(
            2.0f * std::atan2(glm::length(glm::vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
    }

    static WorkId Work(const BasePeople& people) {
        return people.GetAnimationController()->CurrentWork();
    }

    TestCarrier& carrier = MakeCarrier();
};

// None falls back to GetEat, so that kind alone does not tell that a shelf holds food.
TEST_F(GetFillObjectZoneTest, TheShelfsKindFollowsItsSupply) {
    struct Case {
        FilledType supply;
        ActionID kind;
    };
    const Case cases[] = {
        {FilledType::Heal, ActionID::GetHeal},
        {FilledType::Wash, ActionID::GetWash},
        {FilledType::Eat, ActionID::GetEat},
        {FilledType::None, ActionID::GetEat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ActionIDName(c.kind));
        GetFillObjectZone& shelf = MakeShelf(c.supply);
        EXPECT_EQ(shelf.ActionID(), c.kind);
        EXPECT_EQ(shelf.FilledType(), c.supply);
        EXPECT_FLOAT_EQ(shelf.ActionTime(), 2.0f);
        EXPECT_TRUE(shelf.IsAwailable());
    }
}

// The answer depends on who asks and not on what they hold, so the carrier is asked with nothing,
// with a supply, and with a pet on top of that supply.
TEST_F(GetFillObjectZoneTest, OnlyCarriersOfSuppliesUseShelvesWhateverTheyHold) {
    GetFillObjectZone& shelf = MakeShelf(FilledType::Heal);
    TestPeople& visitor = InitedPerson("Visitor");
    EXPECT_FALSE(shelf.CanInteract(visitor)) << "visitors and assistants carry no supplies";
    EXPECT_TRUE(shelf.CanInteract(carrier)) << "empty-handed";

    carrier.SetFillObject(FilledType::Wash);
    EXPECT_TRUE(shelf.CanInteract(carrier)) << "with another supply on the belt";
    BaseAnimal& pet = MakePet();
    pet.Init(CareId::Healing, ParticlePoint(carrier), servedCount);
    carrier.SetInventory(pet);
    ASSERT_TRUE(carrier.IsFull());
    EXPECT_TRUE(shelf.CanInteract(carrier)) << "with a pet in the arms";
}

TEST_F(GetFillObjectZoneTest, ACompletedPickUpHandsTheSupplyReplacingTheOneCarried) {
    MakeBelt(carrier);
    GetFillObjectZone& washShelf = MakeShelf(FilledType::Wash);
    GetFillObjectZone& healShelf = MakeShelf(FilledType::Heal);
    GetFillObjectZone& foodShelf = MakeShelf(FilledType::Eat);

    EXPECT_EQ(washShelf.BeginAction(carrier), kShelfPosition) << "the person faces the shelf";
    EXPECT_TRUE(carrier.handed.empty()) << "nothing until the action completes";
    washShelf.CompleteAction(true);
    EXPECT_EQ(carrier.handed, Kinds{FilledType::Wash});
    EXPECT_EQ(BeltShown(carrier), Kinds{FilledType::Wash});

    for (GetFillObjectZone* shelf : {&healShelf, &foodShelf}) {
        shelf->BeginAction(carrier);
        shelf->CompleteAction(true);
        EXPECT_EQ(BeltShown(carrier), Kinds{shelf->FilledType()}) << "one supply kind at a time";
    }
    // The parentheses keep the commas inside the braces from splitting the macro's arguments. The
    // list holds what was handed over during the whole test, while the belt shows only the last of
    // it.
    EXPECT_EQ(carrier.handed, (Kinds{FilledType::Wash, FilledType::Heal, FilledType::Eat}));
    EXPECT_TRUE(foodShelf.IsAwailable());
}

TEST_F(GetFillObjectZoneTest, AnInterruptedPickUpGivesNothingAndShutsTheLidFromWhereItWas) {
    MakeBelt(carrier);
    carrier.SetFillObject(FilledType::Wash);
    // Drops the supply the test gave itself, so that a later entry can only come from the shelf.
    carrier.handed.clear();
    GetFillObjectZone& shelf = MakeShelf(FilledType::Heal);

    shelf.BeginAction(carrier);
    Seconds(0.2);
    // Taken 0.2 s into a turn of 0.5 s. The lid must go back from this angle; a shut turn that
    // began at the fully open one would show as a jump right after CompleteAction.
    const float openedBy = LidOff(shelf, kClosed);
    EXPECT_GT(openedBy, 1.0f);
    EXPECT_GT(LidOff(shelf, kOpen), 1.0f) << "still opening";

    shelf.CompleteAction(false);
    EXPECT_TRUE(carrier.handed.empty());
    EXPECT_EQ(BeltShown(carrier), Kinds{FilledType::Wash}) << "the supply carried is kept";
    EXPECT_NEAR(LidOff(shelf, kClosed), openedBy, 1e-3f) << "no jump";
    Frames(3);
    EXPECT_LT(LidOff(shelf, kClosed), openedBy) << "turning back";
    Seconds(0.5);
    EXPECT_LT(LidOff(shelf, kClosed), 0.05f);
    EXPECT_TRUE(shelf.IsAwailable());
}

// 0.3 s falls inside the 0.5 s turn and 0.55 s just past it. The pick-up then runs on to 2.05 s,
// longer than the shelf's ActionTime of 2 s, and the lid is still open: it waits for
// CompleteAction. The second round shows that the turn can be played again.
TEST_F(GetFillObjectZoneTest, TheLidOpensAndShutsInHalfASecondForEveryPickUp) {
    GetFillObjectZone& shelf = MakeShelf(FilledType::Eat);
    Seconds(1.0);
    EXPECT_LT(LidOff(shelf, kClosed), 1e-3f) << "shut until a pick-up begins";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("pick-up " + std::to_string(round + 1));
        shelf.BeginAction(carrier);
        Seconds(0.3);
        EXPECT_GT(LidOff(shelf, kOpen), 0.05f) << "under way";
        EXPECT_GT(LidOff(shelf, kClosed), 1.0f);
        Seconds(0.25);
        EXPECT_LT(LidOff(shelf, kOpen), 0.05f) << "open after 0.5 s";
        Seconds(1.5);
        EXPECT_LT(LidOff(shelf, kOpen), 0.05f) << "open while the pick-up runs";

        shelf.CompleteAction(true);
        Seconds(0.3);
        EXPECT_GT(LidOff(shelf, kClosed), 0.05f);
        Seconds(0.25);
        EXPECT_LT(LidOff(shelf, kClosed), 0.05f) << "shut after 0.5 s";
    }
}

// The reach is WorkId::Healing whatever the shelf holds, here Wash. A supply on the belt leaves
// the hands free, so the reach plays; with a pet in the arms neither call may change the carrying
// pose.
TEST_F(GetFillObjectZoneTest, TheReachAnimationPlaysOnlyWithEmptyHands) {
    struct Case {
        const char* name;
        bool withPet;
        FilledType supply;  // on the belt before the pick-up
        bool complete;
    };
    const Case cases[] = {
        {"empty-handed, completed", false, FilledType::None, true},
        {"empty-handed, interrupted", false, FilledType::None, false},
        {"a supply on the belt", false, FilledType::Eat, true},
        {"a pet in the arms, completed", true, FilledType::None, true},
        {"a pet in the arms, interrupted", true, FilledType::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCarrier& person = MakeCarrier(c.name);
        person.SetFillObject(c.supply);
        person.handed.clear();
        if (c.withPet) {
            BaseAnimal& pet = MakePet();
            pet.Init(CareId::Washing, ParticlePoint(person), servedCount);
            person.SetInventory(pet);
        }
        const AnimationController& model = *person.GetAnimationController();
        GetFillObjectZone& shelf = MakeShelf(FilledType::Wash);

        shelf.BeginAction(person);
        EXPECT_EQ(Work(person), c.withPet ? WorkId::Nothing : WorkId::Healing);
        EXPECT_EQ(model.HasPet(), c.withPet) << "carrying arms stay carrying";
        Seconds(0.5);
        shelf.CompleteAction(c.complete);
        EXPECT_EQ(Work(person), WorkId::Nothing);
        EXPECT_EQ(model.HasPet(), c.withPet);
        EXPECT_EQ(person.handed, c.complete ? Kinds{FilledType::Wash} : Kinds{})
            << "a pet in the arms does not keep the supply away";
        EXPECT_EQ(person.IsFull(), c.withPet) << "the pet stays in the arms";
    }
}

// rotateObject is not set here, so both calls have to do without a lid. The waits of 0.6 s outlast
// a lid turn, so a late use of the absent lid would show as well.
TEST_F(GetFillObjectZoneTest, AShelfWithoutALidStillHandsOut) {
    GetFillObjectZone& shelf = MakeShelf(FilledType::Heal, false);
    EXPECT_EQ(shelf.BeginAction(carrier), kShelfPosition);
    Seconds(0.6);
    shelf.CompleteAction(true);
    EXPECT_EQ(carrier.handed, Kinds{FilledType::Heal});
    Seconds(0.6);
    EXPECT_TRUE(shelf.IsAwailable());
}

TEST_F(GetFillObjectZoneTest, ARemovedShelfLeavesItsLidWhereItWas) {
    GetFillObjectZone& shelf = MakeShelf(FilledType::Wash);
    engine::Transform& lid = *shelf.rotateObject;
    auto& tweens = scene.GetModule<engine::TweenManager>();
    // Counted after the shelf is built, so its lid turn is already in the number and the count has
    // to end one lower, not equal.
    const int before = tweens.Count();
    shelf.BeginAction(carrier);
    Seconds(0.2);
    scene.Destroy(shelf);
    Frames(1);
    const glm::quat stopped = lid.GetLocalRotation();
    EXPECT_EQ(tweens.Count(), before - 1) << "the kept lid turn goes with its shelf";
    Seconds(1.0);
    EXPECT_EQ(lid.GetLocalRotation(), stopped);
}

// The reach plays and ends as it does for a carrier; only the hand-over has nobody to give to. The
// last check makes sure the supply did not go to the fixture's carrier instead.
TEST_F(GetFillObjectZoneTest, SomeoneWhoCarriesNoSuppliesAndIsServedAnywayGetsNothing) {
    // A caller that skipped CanInteract: the shelf serves and frees itself without harm.
    GetFillObjectZone& shelf = MakeShelf(FilledType::Wash);
    TestPeople& visitor = InitedPerson("Visitor");
    shelf.BeginAction(visitor);
    EXPECT_EQ(Work(visitor), WorkId::Healing);
    shelf.CompleteAction(true);
    EXPECT_EQ(Work(visitor), WorkId::Nothing);
    EXPECT_TRUE(shelf.IsAwailable());
    EXPECT_TRUE(carrier.handed.empty());
}

}  // namespace
