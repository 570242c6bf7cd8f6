/*
 * Takes pets through a complete service, from a visitor's arms to the last rest, and checks which
 * stage events reach the analytics journal and how the served count changes. Receive covers the
 * part up to the carrier picking the pet up, Finish the rest, and Serve runs both.
 * RegisterAnalytics has to be called before the service for events to be journalled, and
 * StageEvents turns the journal into short texts to compare. The byPlayer flag given to
 * StartService decides whether a pet is reported and counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/actors/animals/PetFixture.h"

namespace {

using pet_test::PetFixture;
using pet_test::RecordingAnimal;
using Names = std::vector<std::string>;

class BaseAnimalStageReportTest : public PetFixture {
protected:
    engine::Transform& visitor = Holder("VisitorParticles", {0.0f, 2.0f, 0.0f});
    engine::Transform& carrier = Holder("CarrierParticles", {1.0f, 2.0f, 0.0f});

    // From the visitor's arms to the carrier's at the desk.
    void Receive(BaseAnimal& pet, CareId care, bool byPlayer) {
        // The order matters: the pet starts in the visitor's hands, is put down, has its service
        // opened and only then goes to the carrier, as Finish begins with a pet that is being
        // held.
        pet.Init(care, visitor, servedCount);
        pet.GiveFromHand();
        pet.StartService(byPlayer);
        pet.TakeOnHands(carrier);
    }
    // Through a station, if it needs one, and a rest to complete.
    void Finish(BaseAnimal& pet, CareId care) {
        // A pet needing nothing skips the station. The others are picked up again after it, so
        // both paths reach the final GiveFromHand with the pet in the carrier's hands.
        if (care != CareId::Nothing) {
            pet.GiveFromHand();
            pet.Care();
            pet.CompleteCare();
            pet.TakeOnHands(carrier);
        }
        pet.GiveFromHand();
        pet.Sleep();
        pet.CompleteAllProcedures(1.5f);
    }
    void Serve(BaseAnimal& pet, CareId care, bool byPlayer) {
        Receive(pet, care, byPlayer);
        Finish(pet, care);
    }
};

struct StageCase {
    AnimalType type;
    CareId care;
    const char* animal;  // what both stage events report
    const char* action;
};

// Only a cat is reported as "cat"; the pig and rabbit rows pin down that other kinds go out as
// "dog".
const StageCase kStages[] = {
    {AnimalType::Cat, CareId::Washing, "cat", "washing"},
    {AnimalType::Cat, CareId::Healing, "cat", "healing"},
    {AnimalType::Dog, CareId::Washing, "dog", "washing"},
    {AnimalType::Pig, CareId::Healing, "dog", "healing"},
    {AnimalType::Rabbit, CareId::Washing, "dog", "washing"},
    // A pet spawned needing nothing reports healing.
    {AnimalType::Cat, CareId::Nothing, "cat", "healing"},
};

TEST_F(BaseAnimalStageReportTest, APlayersPetReportsItsStartAndFinishWithTheServedCount) {
    engine::MemoryAnalyticsJournal& journal = pet_test::RegisterAnalytics(scene);
    // Starting at 4 rather than 0 shows that the level comes from the counter. The local level
    // follows it by hand, one up per case, so six cases end at 10.
    servedCount.Value(4);
    int level = 4;
    for (const StageCase& c : kStages) {
        SCOPED_TRACE(std::string(c.animal) + " " + c.action);
        // Drops the previous pet's events, so the lists below hold this pet's alone.
        journal.Clear();
        RecordingAnimal& pet = MakePet(c.type);
        Receive(pet, c.care, true);
        EXPECT_TRUE(pet.IsPlayerService());
        const std::string started =
            "level_start " + std::to_string(level) + " " + c.animal + " " + c.action;
        EXPECT_EQ(pet_test::StageEvents(journal), Names{started});
        EXPECT_EQ(servedCount.Value(), level) << "the start does not count";

        Finish(pet, c.care);
        // The finish carries the level the start had; the count goes on by one.
        const std::string finished =
            "level_complete " + std::to_string(level) + " " + c.animal + " " + c.action;
        // The extra parentheses are needed: the preprocessor would take the comma inside the
        // braces as separating macro arguments.
        EXPECT_EQ(pet_test::StageEvents(journal), (Names{started, finished}));
        ++level;
        EXPECT_EQ(servedCount.Value(), level);
    }
    // Read from the scene's store, not through the handler; the default of -1 cannot be mistaken
    // for a stored count.
    EXPECT_EQ(scene.GetStore().GetInt("PlayerServicedCount", -1), level) << "written through";
}

TEST_F(BaseAnimalStageReportTest, TheCareReportedIsTheOneAskedForAtTheStart) {
    engine::MemoryAnalyticsJournal& journal = pet_test::RegisterAnalytics(scene);
    RecordingAnimal& pet = MakePet(AnimalType::Dog);
    Serve(pet, CareId::Healing, true);
    ASSERT_EQ(pet.RequiredCare(), CareId::Nothing);
    // Both events carry level 0, the value the fixture's counter starts with.
    EXPECT_EQ(pet_test::StageEvents(journal),
              (Names{"level_start 0 dog healing", "level_complete 0 dog healing"}));
}

TEST_F(BaseAnimalStageReportTest, AnAssistantsPetReportsNothingAndCountsNothing) {
    engine::MemoryAnalyticsJournal& journal = pet_test::RegisterAnalytics(scene);
    // Not zero, so a count that was reset would show as well as one that went up.
    servedCount.Value(2);
    for (const StageCase& c : kStages) {
        Serve(MakePet(c.type), c.care, false);
    }
    EXPECT_EQ(pet_test::StageEvents(journal), Names{});
    EXPECT_EQ(servedCount.Value(), 2);
}

TEST_F(BaseAnimalStageReportTest, WithoutAnAnalyticsInstanceAPlayersPetIsStillCounted) {
    // InstObj is static, so one left by an earlier test would defeat this one.
    ASSERT_EQ(MultyAnalyticController::InstObj, nullptr);
    RecordingAnimal& pet = MakePet(AnimalType::Cat);
    Serve(pet, CareId::Washing, true);
    EXPECT_TRUE(pet.IsCompleteProcedures());
    EXPECT_EQ(servedCount.Value(), 1);
    // Two for a single service, in line with one start and one finish.
    EXPECT_EQ(log.Count("no MultyAnalyticController is registered", engine::LogLevel::Warning), 2);
}

}  // namespace
