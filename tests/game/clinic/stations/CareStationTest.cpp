/*
 * Checks the station that gives one kind of care to a carried pet, with the parameterised tests
 * run once for washing and once for healing so that both kinds obey the same rules. An action runs
 * from BeginAction to CompleteAction: the pet goes from the carrier's arms to the table and back,
 * and stock is spent by the completing call. CanInteract answers for the person and the pet, while
 * IsAwailable answers for the station's stock and whether it is busy. The last two tests put both
 * kinds side by side to show that their stocks stay separate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "game/actors/people/AnimationController.h"
#include "game/actors/people/WorkId.h"
#include "game/clinic/zones/ActionID.h"
#include "tests/game/clinic/stations/StationFixture.h"

namespace {

using station_test::RecordingAnimal;
using station_test::StationFixture;
using station_test::TestPeople;

// The two twins and what tells them apart.
struct Twin {
    const char* name;
    FilledType supply;       // the station's own supply kind
    FilledType otherSupply;  // the twin's
    CareId care;             // the care it does
    CareId otherCare;        // the care its twin does
    ActionID kind;
    WorkId work;
    const char* effect;  // the effect template's name
};

// The rows mirror each other: supply and care in one row are otherSupply and otherCare in the
// other. A change to one row has to be matched in its twin, or the refusal cases below would offer
// the wrong kind.
const Twin kTwins[] = {
    {"Wash", FilledType::Wash, FilledType::Heal, CareId::Washing, CareId::Healing, ActionID::Wash,
     WorkId::Washing, "WashFx"},
    {"Healing", FilledType::Heal, FilledType::Wash, CareId::Healing, CareId::Washing,
     ActionID::Healing, WorkId::Healing, "HealFx"},
};

class CareStationTest : public StationFixture, public testing::WithParamInterface<Twin> {
protected:
    // MakeCareStation leaves the station uninitialised, so Init is called here before a test
    // touches it. The default of 10 is a full stock, the level TryFill reaches below.
    BaseCareStation& Station(int startFill = 10) {
        BaseCareStation& station = MakeCareStation(GetParam().supply, startFill);
        station.Init();
        return station;
    }
    RecordingAnimal& NeedingCare() { return Pet(AnimalType::Cat, GetParam().care); }
    WorkId Work(const BasePeople& person) const {
        return person.GetAnimationController()->CurrentWork();
    }
};

TEST_P(CareStationTest, ACompletedActionClearsTheCareSpendsOneUnitAndHandsThePetBack) {
    BaseCareStation& station = Station(7);
    RecordingAnimal& pet = NeedingCare();
    TestPeople& carrier = Carrying(pet);
    EXPECT_EQ(station.ActionID(), GetParam().kind);
    ASSERT_TRUE(station.CanInteract(carrier));
    ASSERT_TRUE(station.IsAwailable());

    // BeginAction returns the point the person is to face, which takes x and z from the table and
    // a height of zero.
    const glm::vec3 face = station.BeginAction(carrier);
    EXPECT_EQ(face, glm::vec3(kTable.x, 0.0f, kTable.z)) << "the table on the ground";
    EXPECT_EQ(station.Animal(), &pet);
    EXPECT_FALSE(carrier.IsFull()) << "the pet lies on the table";
    EXPECT_FALSE(pet.InHand());
    EXPECT_NEAR(glm::distance(pet.GetTransform().GetPosition(), kTable), 0.0f, 1e-5f);
    // A quaternion and its negation describe the same rotation, so the dot product of two equal
    // turns may be 1 or -1. The absolute value accepts both.
    EXPECT_NEAR(
        std::abs(glm::dot(pet.GetTransform().GetRotation(), station.animalPosition->GetRotation())),
        1.0f, 1e-5f)
        << "turned as the table is";
    EXPECT_EQ(Bools(pet), (std::vector<bool>{false, false, true, false})) << "takeCare";
    EXPECT_TRUE(Effects(pet).empty()) << "the care effect is gone while working";
    EXPECT_EQ(Work(carrier), GetParam().work);
    // This has to be an ASSERT, because the next line reads child 0 and must not run when there is
    // none.
    ASSERT_EQ(LiveChildren(*station.particlePlace), 1);
    EXPECT_EQ(station.particlePlace->GetChild(0).GetGameObject().GetName(), GetParam().effect);
    EXPECT_FALSE(station.IsAwailable()) << "busy";
    // Spending waits for completion, which is what lets an interrupted action cost nothing.
    EXPECT_EQ(station.fillModule->CurrentFill(), 7) << "nothing is spent at the start";

    station.CompleteAction(true);
    EXPECT_EQ(pet.RequiredCare(), CareId::Nothing);
    // RequiredCare is cleared by the treatment, but StartRequiredCare still tells what the pet
    // came in with.
    EXPECT_EQ(pet.StartRequiredCare(), GetParam().care);
    EXPECT_EQ(pet.hooks.back(),
              "OnCompleteCare " + std::to_string(static_cast<int>(GetParam().care)));
    EXPECT_EQ(station.fillModule->CurrentFill(), 6);
    // The stock is also kept under a key for its kind, and the stored number must follow the
    // module's: 7 at the start, 6 in both places now.
    EXPECT_EQ(Stored(GetParam().supply == FilledType::Wash ? "WashStock" : "HealStock"), 6);
    EXPECT_EQ(carrier.Animal(), &pet) << "back in the same arms";
    EXPECT_TRUE(pet.InHand());
    EXPECT_TRUE(Effects(pet).empty()) << "no care left to show";
    EXPECT_EQ(Work(carrier), WorkId::Nothing);
    EXPECT_EQ(station.Animal(), nullptr);
    EXPECT_EQ(LiveChildren(*station.particlePlace), 0);
    // One action clears its particles once; a second entry would mean the clean-up ran twice.
    EXPECT_EQ(LogCount("Destroy particles"), 1);
    EXPECT_TRUE(station.IsAwailable());
    // The station is free and has 6 units left, so this refusal comes from the pet, whose required
    // care is now Nothing.
    EXPECT_FALSE(station.CanInteract(carrier)) << "the pet needs nothing more here";
}

// CompleteAction(false) has to undo what BeginAction did to the pet, the carrier and the
// particles, yet leave stock and care as they were. The closing CanInteract shows that the same
// pair can start over without any reset.
TEST_P(CareStationTest, AnInterruptedActionCostsNothingAndLeavesTheCare) {
    BaseCareStation& station = Station(5);
    RecordingAnimal& pet = NeedingCare();
    TestPeople& carrier = Carrying(pet);

    station.BeginAction(carrier);
    Seconds(1.0);
    station.CompleteAction(false);

    EXPECT_EQ(pet.RequiredCare(), GetParam().care);
    EXPECT_EQ(station.fillModule->CurrentFill(), 5);
    EXPECT_EQ(carrier.Animal(), &pet);
    EXPECT_EQ(Effects(pet).size(), 1u) << "the care effect is back above the carrier";
    // The effect's anchor hangs on the carrier's own point again, so it moves with the person and
    // not with the table.
    EXPECT_EQ(pet.ParticlePosition()->GetTransform().GetParent(), &ParticlePoint(carrier));
    EXPECT_EQ(Work(carrier), WorkId::Nothing);
    EXPECT_EQ(LiveChildren(*station.particlePlace), 0);
    EXPECT_TRUE(station.CanInteract(carrier)) << "it may try again";
}

TEST_P(CareStationTest, TheLastUnitMakesTheStationUnavailableUntilRefilled) {
    // Starting from 1, a single completed action brings the stock to 0, the boundary between
    // serving and waiting.
    BaseCareStation& station = Station(1);
    RecordingAnimal& first = NeedingCare();
    TestPeople& firstCarrier = Carrying(first, "First");
    station.BeginAction(firstCarrier);
    station.CompleteAction(true);
    EXPECT_EQ(station.fillModule->CurrentFill(), 0);

    RecordingAnimal& second = NeedingCare();
    TestPeople& secondCarrier = Carrying(second, "Second");
    // The two questions are kept apart on purpose here: CanInteract stays true at zero stock, so a
    // caller must also ask IsAwailable before it begins.
    EXPECT_TRUE(station.CanInteract(secondCarrier)) << "the right pet, but no stock";
    EXPECT_FALSE(station.IsAwailable()) << "it waits";
    EXPECT_TRUE(station.IsActive()) << "an empty station stays unlocked";

    EXPECT_TRUE(station.TryFill(GetParam().supply));
    EXPECT_TRUE(station.IsAwailable());
    EXPECT_TRUE(station.IsFull());
}

TEST_P(CareStationTest, ACompletionWithoutStockHandsThePetBackUncared) {
    // A careless caller that began without asking IsAwailable: the stock does not go
    // below zero, and the care is not given for nothing.
    BaseCareStation& station = Station(0);
    RecordingAnimal& pet = NeedingCare();
    TestPeople& carrier = Carrying(pet);
    station.BeginAction(carrier);
    // The argument true reports that the work ran to its end. With nothing in stock the pet still
    // comes back to the carrier, but its required care is unchanged.
    station.CompleteAction(true);

    EXPECT_EQ(station.fillModule->CurrentFill(), 0);
    EXPECT_EQ(pet.RequiredCare(), GetParam().care);
    EXPECT_EQ(carrier.Animal(), &pet);
}

TEST_P(CareStationTest, OnlyAPetNeedingThisStationsCareIsTaken) {
    BaseCareStation& station = Station();
    struct Case {
        const char* what;
        CareId care;
        bool carried;
        bool accepted;
    };
    // In the last row the pet needs the right care but is never handed over, so the refusal comes
    // from the empty hands alone.
    const Case cases[] = {
        {"this care", GetParam().care, true, true},
        {"the twin's care", GetParam().otherCare, true, false},
        {"no care", CareId::Nothing, true, false},
        {"empty hands", GetParam().care, false, false},
    };
    for (const Case& c : cases) {
        // Every row gets a new pet and a new person, because a carried pet is not put down between
        // rows and would affect the next answer.
        RecordingAnimal& pet = Pet(AnimalType::Dog, c.care);
        TestPeople& person = InitedPerson(c.what);
        if (c.carried) {
            person.SetInventory(pet);
        }
        EXPECT_EQ(station.CanInteract(person), c.accepted) << c.what;
    }
}

TEST_P(CareStationTest, TryFillTakesOnlyTheStationsOwnSupplyAndFillsToTheTop) {
    struct Case {
        const char* what;
        FilledType offered;
        int stockBefore;
        bool taken;
        int stockAfter;
    };
    // The result tells whether the kind matched, not whether the stock grew: an offer at 10 of 10
    // is still taken and leaves 10. A refused offer must leave the 3 untouched.
    const Case cases[] = {
        {"own kind at 3 of 10", GetParam().supply, 3, true, 10},
        {"own kind when full", GetParam().supply, 10, true, 10},
        {"own kind when empty", GetParam().supply, 0, true, 10},
        {"the twin's kind", GetParam().otherSupply, 3, false, 3},
        {"food", FilledType::Eat, 3, false, 3},
        {"empty hands", FilledType::None, 3, false, 3},
    };
    BaseCareStation& station = Station();
    const std::string key = GetParam().supply == FilledType::Wash ? "WashStock" : "HealStock";
    for (const Case& c : cases) {
        // One station serves all rows, and its stock is reset through the store. The refused rows
        // prove that the module sees this write: the row before the twin's kind ends at 10, yet
        // CurrentFill then reads 3.
        Store(key, c.stockBefore);
        EXPECT_EQ(station.TryFill(c.offered), c.taken) << c.what;
        EXPECT_EQ(station.fillModule->CurrentFill(), c.stockAfter) << c.what;
        EXPECT_EQ(station.IsFull(), c.stockAfter == 10) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Twins, CareStationTest, testing::ValuesIn(kTwins),
                         [](const testing::TestParamInfo<Twin>& param) {
                             // The name becomes the suffix of the test's name, so it must be
                             // unique among the rows and hold only letters, digits and
                             // underscores.
                             return param.param.name;
                         });

// Uses the plain fixture because both kinds are needed at once. The refusal leaves the wash stock
// at 3, and filling the other station from 2 to 10 must not move it.
TEST_F(StationFixture, ASupplyRefusedByOneStationFillsTheOther) {
    BaseCareStation& wash = MakeCareStation(FilledType::Wash, 3);
    BaseCareStation& heal = MakeCareStation(FilledType::Heal, 2);
    wash.Init();
    heal.Init();

    EXPECT_FALSE(wash.TryFill(FilledType::Heal)) << "the player keeps the healing supply";
    EXPECT_EQ(wash.fillModule->CurrentFill(), 3);
    EXPECT_TRUE(heal.TryFill(FilledType::Heal));
    EXPECT_EQ(heal.fillModule->CurrentFill(), 10);
    EXPECT_EQ(wash.fillModule->CurrentFill(), 3);
}

TEST_F(StationFixture, TwoStationsServeAPetInTurnAndKeepTheirOwnStock) {
    // A pet that needs healing is refused by the wash station, healed next door, and then
    // wanted by neither.
    BaseCareStation& wash = MakeCareStation(FilledType::Wash, 4);
    BaseCareStation& heal = MakeCareStation(FilledType::Heal, 4);
    wash.Init();
    heal.Init();
    RecordingAnimal& pet = Pet(AnimalType::Pig, CareId::Healing);
    TestPeople& carrier = Carrying(pet);

    EXPECT_FALSE(wash.CanInteract(carrier));
    ASSERT_TRUE(heal.CanInteract(carrier));
    heal.BeginAction(carrier);
    // Completion puts the healed pet back in the same carrier's arms, so the two final questions
    // can be put to that person. Both refuse, as the pet now needs nothing.
    heal.CompleteAction(true);

    EXPECT_EQ(heal.fillModule->CurrentFill(), 3);
    EXPECT_EQ(wash.fillModule->CurrentFill(), 4);
    EXPECT_FALSE(wash.CanInteract(carrier));
    EXPECT_FALSE(heal.CanInteract(carrier));
}

}  // namespace
