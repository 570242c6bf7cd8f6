/*
 * Checks which bed or pen GetNearestSleepZone picks for a pet of a given kind standing at a given
 * point. Most of the rules are rows of a table: Build turns a row into real zones in the
 * registry's lists, and the test compares the answer with the zone at the expected index, or with
 * null. The lookup tests at the end cover what a row cannot express, such as asking again after a
 * purchase. Here the zones are initialised one by one, and the registry's own Init is not called.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <vector>

#include "tests/game/clinic/registry/RegistryFixture.h"

namespace registry_test {
namespace {

// What a bed holds: nothing, a pet awake and waiting for its visitor, or a pet asleep with
// about that many seconds left.
constexpr float kEmpty = -1.0f;
// Zero still passes the "sleepLeft >= 0" test in Build, so a pet is laid in the bed, but with no
// sleep left to run. That is what separates this value from kEmpty, where no pet is made.
constexpr float kWoken = 0.0f;

struct BedSpec {
    AnimalType kind;
    bool active;
    glm::vec3 position;
    // Left out in a row, this means an empty bed.
    float sleepLeft = kEmpty;
};

struct PenSpec {
    AnimalType kind;
    bool active;
    glm::vec3 position;
};

// A row filled by position. The order of the fields matters: a row that expects a pen has to write
// -1 for the bed first, so "-1, 0" means the first pen, and a row that stops after from expects no
// zone.
struct RestCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    std::vector<BedSpec> beds;
    std::vector<PenSpec> pens;
    AnimalType pet;
    glm::vec3 from;
    // The index of the bed or of the pen expected; -1 for neither.
    int bed = -1;
    int pen = -1;
};

// Has to stay above kRestCases, which copies it: globals of one file that are initialised at run
// time are set up in the order they are defined.
const glm::vec3 kOrigin{0.0f, 0.0f, 0.0f};

// For beds, the least sleep left wins, then the shorter distance, then the earlier place in the
// list. Distance includes height: the bed at (2, 3, 0) is about 3.61 from the origin and loses to
// the one 3.2 away, though it is only 2 away on the ground. Seen from (4, 0, 0), beds at (0, 0, 3)
// and (3, 0, 0) are 5 and 1 away, so index 1 wins; from the origin both are 3 away and index 0
// wins. Pens go by list order, whatever the distance.
const RestCase kRestCases[] = {
    {"EmptyBedBeatsANearerOneWithSleepLeft",
     {{AnimalType::Cat, true, {1.0f, 0.0f, 0.0f}, 3.0f},
      {AnimalType::Cat, true, {6.0f, 0.0f, 0.0f}}},
     {},
     AnimalType::Cat,
     kOrigin,
     1},
    {"AllTakenTheOneThatFreesUpSoonest",
     {{AnimalType::Cat, true, {1.0f, 0.0f, 0.0f}, 5.0f},
      {AnimalType::Cat, true, {6.0f, 0.0f, 0.0f}, 3.0f}},
     {},
     AnimalType::Cat,
     kOrigin,
     1},
    {"AWokenPetWaitingRanksWithAnEmptyBed",
     {{AnimalType::Cat, true, {6.0f, 0.0f, 0.0f}},
      {AnimalType::Cat, true, {1.0f, 0.0f, 0.0f}, kWoken}},
     {},
     AnimalType::Cat,
     kOrigin,
     1},
    {"TwoEmptyBedsTheNearer",
     {{AnimalType::Dog, true, {5.0f, 0.0f, 0.0f}}, {AnimalType::Dog, true, {2.0f, 0.0f, 0.0f}}},
     {},
     AnimalType::Dog,
     kOrigin,
     1},
    {"EqualDistanceTheEarlierInTheArray",
     {{AnimalType::Dog, true, {0.0f, 0.0f, 3.0f}}, {AnimalType::Dog, true, {3.0f, 0.0f, 0.0f}}},
     {},
     AnimalType::Dog,
     kOrigin,
     0},
    {"DistanceIsMeasuredFromTheCallerNotTheOrigin",
     {{AnimalType::Dog, true, {0.0f, 0.0f, 3.0f}}, {AnimalType::Dog, true, {3.0f, 0.0f, 0.0f}}},
     {},
     AnimalType::Dog,
     {4.0f, 0.0f, 0.0f},
     1},
    {"AHighBedIsFartherThanItsGroundSpot",
     {{AnimalType::Cat, true, {2.0f, 3.0f, 0.0f}}, {AnimalType::Cat, true, {0.0f, 0.0f, 3.2f}}},
     {},
     AnimalType::Cat,
     kOrigin,
     1},
    {"ALockedBedIsNeverChosen",
     {{AnimalType::Cat, false, {1.0f, 0.0f, 0.0f}}, {AnimalType::Cat, true, {8.0f, 0.0f, 0.0f}}},
     {},
     AnimalType::Cat,
     kOrigin,
     1},
    {"OnlyLockedBedsGiveNone",
     {{AnimalType::Cat, false, {1.0f, 0.0f, 0.0f}}},
     {},
     AnimalType::Cat,
     kOrigin},
    {"BedsOfOtherKindsAreIgnored",
     {{AnimalType::Dog, true, {1.0f, 0.0f, 0.0f}},
      {AnimalType::Cat, true, {9.0f, 0.0f, 0.0f}, 4.0f}},
     {},
     AnimalType::Cat,
     kOrigin,
     1},
    {"ACatNeverGoesToAPen",
     {},
     {{AnimalType::Cat, true, {1.0f, 0.0f, 0.0f}}},
     AnimalType::Cat,
     kOrigin},
    {"RabbitsTakeTheFirstPenEvenWhenAnotherIsNearer",
     {},
     {{AnimalType::Rabbit, true, {10.0f, 0.0f, 0.0f}},
      {AnimalType::Rabbit, true, {1.0f, 0.0f, 0.0f}}},
     AnimalType::Rabbit,
     kOrigin,
     -1,
     0},
    {"ALockedPenIsSkipped",
     {},
     {{AnimalType::Rabbit, false, {1.0f, 0.0f, 0.0f}},
      {AnimalType::Rabbit, true, {10.0f, 0.0f, 0.0f}}},
     AnimalType::Rabbit,
     kOrigin,
     -1,
     1},
    {"APigFindsThePigPen",
     {},
     {{AnimalType::Rabbit, true, {1.0f, 0.0f, 0.0f}}, {AnimalType::Pig, true, {10.0f, 0.0f, 0.0f}}},
     AnimalType::Pig,
     kOrigin,
     -1,
     1},
    {"APigNeverGoesToABedEvenOfItsKind",
     {{AnimalType::Pig, true, {1.0f, 0.0f, 0.0f}}},
     {{AnimalType::Rabbit, true, {1.0f, 0.0f, 0.0f}}},
     AnimalType::Pig,
     kOrigin},
};

class ZoneControllerRestZoneTest : public RegistryFixture,
                                   public ::testing::WithParamInterface<RestCase> {
protected:
    // Adds zones in the order of the row, so that the indices in RestCase match those in the
    // registry's lists. It returns void because the ASSERT macros need that.
    void Build(const RestCase& rest) {
        for (const BedSpec& spec : rest.beds) {
            SleepZone& bed = MakeBed(spec.kind, spec.active);
            bed.GetTransform().SetPosition(spec.position);
            bed.Init();
            if (spec.sleepLeft >= 0.0f) {
                // Set before the pet is laid down, so that its sleep runs for the row's time
                // instead of the bed's usual one.
                bed.sleepTime = spec.sleepLeft;
                RecordingAnimal& pet = Pet(spec.kind, CareId::Nothing);
                TestPeople& carrier = Carrying(pet);
                bed.BeginAction(carrier);
                bed.CompleteAction(true);
                ASSERT_EQ(bed.Animal(), &pet);
                // Compares two yes-or-no answers, not the seconds: with 5 both sides are true,
                // with kWoken both are false. It confirms that the bed is in the state the row
                // asks for before the lookup is judged.
                ASSERT_EQ(bed.RemainingSleepTime() > 0.0f, spec.sleepLeft > 0.0f);
            }
            registry.sleepZones.push_back(&bed);
        }
        for (const PenSpec& spec : rest.pens) {
            AnimalActionZone& pen = MakePen(10, spec.kind, spec.active);
            pen.GetTransform().SetPosition(spec.position);
            pen.Init();
            registry.animalActionZones.push_back(&pen);
        }
        // Runs after all zones are in place. The frames may use up a little sleep, so rows that
        // rank by it keep whole seconds apart, such as 5 against 3.
        Frames(2);
    }
};

TEST_P(ZoneControllerRestZoneTest, ChoosesTheRestZone) {
    const RestCase& rest = GetParam();
    Build(rest);
    // Stays null when the row names neither a bed nor a pen. The base type is used because the
    // answer may be either kind of zone.
    const BaseActionZone* expected = nullptr;
    if (rest.bed >= 0) {
        expected = registry.sleepZones[static_cast<std::size_t>(rest.bed)];
    } else if (rest.pen >= 0) {
        expected = registry.animalActionZones[static_cast<std::size_t>(rest.pen)];
    }

    EXPECT_EQ(registry.GetNearestSleepZone(rest.pet, rest.from), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneControllerRestZoneTest, ::testing::ValuesIn(kRestCases),
                         [](const ::testing::TestParamInfo<RestCase>& param) {
                             // Names each case after its row instead of a bare index, so a failure
                             // points straight to the rule it breaks.
                             return std::string(param.param.name);
                         });

using ZoneControllerLookupTest = RegistryFixture;

// The lookup gives none while nothing fits; asked again once the bed is bought, it gives
// the bed. Meanwhile the pet stays where it is, in its carrier's arms.
TEST_F(ZoneControllerLookupTest, NoRestZoneUntilOneIsBoughtThenThatOne) {
    // The false makes the bed start locked. It is initialised and listed all the same, so being
    // locked is the one thing that keeps it from being chosen.
    SleepZone& bed = MakeBed(AnimalType::Dog, false);
    bed.Init();
    registry.sleepZones.push_back(&bed);
    AnimalActionZone& pen = MakePen(10, AnimalType::Pig, false);
    pen.Init();
    registry.animalActionZones.push_back(&pen);

    EXPECT_EQ(registry.GetNearestSleepZone(AnimalType::Dog, kOrigin), nullptr);
    EXPECT_EQ(registry.GetNearestSleepZone(AnimalType::Pig, kOrigin), nullptr);
    // No zone for rabbits is listed, so this answer has to be the same after the purchases below:
    // a bought pig pen does not serve a rabbit.
    EXPECT_EQ(registry.GetNearestSleepZone(AnimalType::Rabbit, kOrigin), nullptr);

    // Raises the purchase event directly, so the test needs neither money nor a buyer standing in
    // the area.
    bed.buyManager->OnBuy.Invoke();
    pen.buyManager->OnBuy.Invoke();

    EXPECT_EQ(registry.GetNearestSleepZone(AnimalType::Dog, kOrigin), &bed);
    EXPECT_EQ(registry.GetNearestSleepZone(AnimalType::Pig, kOrigin), &pen);
    EXPECT_EQ(registry.GetNearestSleepZone(AnimalType::Rabbit, kOrigin), nullptr);
}

// With no zone lists at all (a clinic without beds yet) the lookup answers none.
TEST_F(ZoneControllerLookupTest, AnEmptyRegistryAnswersNone) {
    for (AnimalType kind :
         {AnimalType::Cat, AnimalType::Dog, AnimalType::Pig, AnimalType::Rabbit}) {
        // Null is the expected answer for beds and pens alike, so callers have to be ready for it
        // with each of the four kinds.
        EXPECT_EQ(registry.GetNearestSleepZone(kind, kOrigin), nullptr);
    }
}

// A bed that is taken is still the answer: the caller tests availability itself.
TEST_F(ZoneControllerLookupTest, ATakenBedIsStillTheAnswerAndTheCallerWaits) {
    SleepZone& bed = MakeBed(AnimalType::Cat);
    bed.Init();
    registry.sleepZones.push_back(&bed);
    RecordingAnimal& first = Pet(AnimalType::Cat, CareId::Nothing);
    // The carrier brings the first cat to the bed, and the two calls below lay it down, leaving
    // the one listed bed taken.
    TestPeople& carrier = Carrying(first, "First");
    bed.BeginAction(carrier);
    bed.CompleteAction(true);

    EXPECT_EQ(registry.GetNearestSleepZone(AnimalType::Cat, kOrigin), &bed);
    // Belongs together with the check above: a non-null answer does not mean that the bed is free,
    // so a caller has to ask the bed as well.
    EXPECT_FALSE(bed.IsAwailable());
}

}  // namespace
}  // namespace registry_test
