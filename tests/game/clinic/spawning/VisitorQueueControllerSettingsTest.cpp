#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/actors/animals/BaseAnimal.h"
#include "tests/game/clinic/spawning/SpawnFixture.h"

namespace spawn_test {
namespace {

struct SettingsCase {
    const char* name;
    std::vector<QueueSpawn> kinds;
    CareId care;
    // Every pet is of one of these kinds and needs one of these cares, and each one of them
    // turns up.
    std::set<AnimalType> expectedKinds;
    std::set<CareId> expectedCares;
};

const SettingsCase kSettingsCases[] = {
    {"PigsNeedingHealing",
     {QueueSpawn::Pig},
     CareId::Healing,
     {AnimalType::Pig},
     {CareId::Healing}},
    // Rabbits come after pigs in the spawn settings but before them among the pet kinds.
    {"RabbitsAreNotPigs",
     {QueueSpawn::Rabbit},
     CareId::Washing,
     {AnimalType::Rabbit},
     {CareId::Washing}},
    {"NothingMeansNoCare",
     {QueueSpawn::Cat},
     CareId::Nothing,
     {AnimalType::Cat},
     {CareId::Nothing}},
    {"AllMeansWashingOrHealingPerVisitor",
     {QueueSpawn::Cat, QueueSpawn::Dog},
     CareId::All,
     {AnimalType::Cat, AnimalType::Dog},
     {CareId::Washing, CareId::Healing}},
    {"EveryKindByName",
     {QueueSpawn::Cat, QueueSpawn::Dog, QueueSpawn::Rabbit, QueueSpawn::Pig},
     CareId::Washing,
     {AnimalType::Cat, AnimalType::Dog, AnimalType::Pig, AnimalType::Rabbit},
     {CareId::Washing}},
};

class VisitorQueueControllerSettingsTest : public SpawnFixture,
                                           public ::testing::WithParamInterface<SettingsCase> {
protected:
    void SetUp() override { BuildFloor(); }

    // Makes visitors as the short-line signal does, until the spawner has made `count`.
    static void SpawnUpTo(const SpawnClinic& clinic, std::size_t count) {
        while (Spawned(clinic).size() < count) {
            clinic.reception->OnLowVisitors.Invoke();
        }
    }
};

TEST_P(VisitorQueueControllerSettingsTest, NewPetsFollowTheSpawnSettings) {
    const SettingsCase& settings = GetParam();
    SpawnClinic clinic = MakeClinic(4);
    clinic.spawner->SetAwailableSpawn(settings.kinds, settings.care);
    clinic.spawner->Init(*clinic.zones);
    SpawnUpTo(clinic, 60);

    std::set<AnimalType> kinds;
    std::set<CareId> cares;
    int washing = 0;
    for (const VisitorController* visitor : Spawned(clinic)) {
        ASSERT_NE(visitor->Pet(), nullptr);
        kinds.insert(visitor->Pet()->AnimalType());
        cares.insert(visitor->Pet()->RequiredCare());
        washing += visitor->Pet()->RequiredCare() == CareId::Washing ? 1 : 0;
    }
    EXPECT_EQ(kinds, settings.expectedKinds);
    EXPECT_EQ(cares, settings.expectedCares);
    if (settings.care == CareId::All) {
        // About half of 60 (a binomial spread of about 4 either way).
        EXPECT_GE(washing, 18);
        EXPECT_LE(washing, 42);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VisitorQueueControllerSettingsTest,
                         ::testing::ValuesIn(kSettingsCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& param) {
                             return std::string(param.param.name);
                         });

using VisitorQueueControllerSettingsChangeTest = VisitorQueueControllerSettingsTest;

// New settings reach only the visitors made after them.
TEST_F(VisitorQueueControllerSettingsChangeTest, VisitorsMadeEarlierKeepTheirPetsAndCares) {
    SpawnClinic clinic = MakeClinic(4);
    clinic.spawner->SetAwailableSpawn(std::vector<QueueSpawn>{QueueSpawn::Pig}, CareId::Healing);
    clinic.spawner->Init(*clinic.zones);
    SpawnUpTo(clinic, 6);
    Seconds(8.0);  // the burst may add some more pigs meanwhile
    const std::size_t pigs = Spawned(clinic).size();

    clinic.spawner->SetAwailableSpawn(std::vector<QueueSpawn>{QueueSpawn::Dog}, CareId::Washing);
    EXPECT_EQ(clinic.spawner->QueueSpawn(), std::vector<QueueSpawn>{QueueSpawn::Dog});
    EXPECT_EQ(clinic.spawner->AwailableCare(), CareId::Washing);
    SpawnUpTo(clinic, pigs + 6);

    const std::vector<VisitorController*> visitors = Spawned(clinic);
    for (std::size_t i = 0; i < visitors.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "visitor " << i);
        const bool early = i < pigs;
        EXPECT_EQ(visitors[i]->Pet()->AnimalType(), early ? AnimalType::Pig : AnimalType::Dog);
        EXPECT_EQ(visitors[i]->Pet()->RequiredCare(), early ? CareId::Healing : CareId::Washing);
    }
}

// The care of All is drawn from the scene's seeded random source: the same seed gives the
// same cares, visitor for visitor.
TEST_F(VisitorQueueControllerSettingsChangeTest, AllIsDrawnFromTheSeededRandomSource) {
    const auto cares = [this](std::uint64_t seed) {
        SpawnClinic clinic = MakeClinic(4);
        clinic.spawner->SetAwailableSpawn(std::vector<QueueSpawn>{QueueSpawn::Cat}, CareId::All);
        scene.GetRandom().SetSeed(seed);
        clinic.spawner->Init(*clinic.zones);
        SpawnUpTo(clinic, 24);
        std::vector<CareId> drawn;
        for (const VisitorController* visitor : Spawned(clinic)) {
            drawn.push_back(visitor->Pet()->RequiredCare());
        }
        return drawn;
    };

    const std::vector<CareId> first = cares(42);
    EXPECT_EQ(cares(42), first);
    EXPECT_NE(cares(43), first);
}

// Without a pet kind to draw from no visitor is made (it would have nothing to hand over);
// spawning goes on as soon as a setting with a kind arrives.
TEST_F(VisitorQueueControllerSettingsChangeTest, NoPetKindMeansNoVisitorUntilOneIsSet) {
    SpawnClinic clinic = MakeClinic(4);
    clinic.spawner->Init(*clinic.zones);
    Seconds(8.0);
    clinic.spawner->SetAwailableSpawn({}, CareId::Washing);
    clinic.reception->OnLowVisitors.Invoke();

    EXPECT_TRUE(clinic.spawner->IsInited());
    EXPECT_TRUE(Spawned(clinic).empty());
    EXPECT_GE(LogCount("VisitorQueueController: the spawn settings name no pet kind; no visitor "
                       "is made"),
              4);

    clinic.spawner->SetAwailableSpawn(std::vector<QueueSpawn>{QueueSpawn::Cat}, CareId::Washing);
    clinic.reception->OnLowVisitors.Invoke();
    ASSERT_EQ(Spawned(clinic).size(), 1u);
    EXPECT_EQ(Spawned(clinic)[0]->Pet()->AnimalType(), AnimalType::Cat);
}

// A new visitor stands on a place of the spawn zone, faces the zone's look point, hangs
// under baseVisitor where it was put, and leaves by the exit when it has paid.
TEST_F(VisitorQueueControllerSettingsChangeTest, ANewVisitorStandsWhereTheSpawnZoneSays) {
    SpawnClinic clinic = MakeClinic(4);
    clinic.visitors->SetPosition({1.0f, 0.0f, 2.0f});
    clinic.visitors->SetEulerAngles({0.0f, 45.0f, 0.0f});
    clinic.spawner->SetAwailableSpawn(std::vector<QueueSpawn>{QueueSpawn::Cat}, CareId::Washing);
    clinic.spawner->Init(*clinic.zones);

    ASSERT_EQ(Spawned(clinic).size(), 1u);
    const VisitorController& visitor = *Spawned(clinic)[0];
    const glm::vec3 position = PositionOf(visitor);
    // On one of the grid's points: each coordinate is the centre's or one unit off it.
    EXPECT_FLOAT_EQ(position.y, 0.0f);
    for (float offset : {position.x - kSpawnCentre.x, position.z - kSpawnCentre.z}) {
        EXPECT_LE(std::abs(offset), 1.0f + 1e-4f);
        EXPECT_NEAR(offset, std::round(offset), 1e-4f);
    }
    const glm::vec3 toService = glm::normalize(kServicePoint - position);
    EXPECT_NEAR(glm::dot(visitor.GetTransform().Forward(), toService), 1.0f, 1e-4f);
    EXPECT_EQ(visitor.GetTransform().GetParent(), clinic.visitors);

    ASSERT_TRUE(visitor.CompletePosition().has_value());
    EXPECT_EQ(visitor.CompletePosition()->MovePosition, kExit);
    EXPECT_NEAR(glm::distance(visitor.CompletePosition()->LookTarget, kExit + glm::vec3(1, 0, 0)),
                0.0f, 1e-5f);
}

// Every visitor gets the stored count of served pets, so its pet reports its stage with it.
TEST_F(VisitorQueueControllerSettingsChangeTest, PetsReportWithTheStoredServedCount) {
    engine::MemoryAnalyticsJournal& journal = pet_test::RegisterAnalytics(scene);
    servedCount.Value(7);
    SpawnClinic clinic = MakeClinic(4);
    clinic.spawner->SetAwailableSpawn(std::vector<QueueSpawn>{QueueSpawn::Cat}, CareId::Washing);
    clinic.spawner->Init(*clinic.zones);

    Spawned(clinic)[0]->Pet()->StartService(true);

    EXPECT_EQ(pet_test::StageEvents(journal),
              std::vector<std::string>{"level_start 7 cat washing"});
    EXPECT_EQ(servedCount.Value(), 7) << "the spawner never changes the count itself";
}

}  // namespace
}  // namespace spawn_test
