#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "tests/game/actors/people/PeopleFixture.h"

namespace {

using Names = std::vector<std::string>;
using people_test::PeopleFixture;
using people_test::TestPeople;

// A pet's whole road through the clinic as the visitor, the desk, the stations and the
// resting zones drive it, with the people who hold it on the way.
class PetRoadTest : public PeopleFixture {
protected:
    TestPeople& visitor = InitedPerson("Visitor", {0.0f, 0.0f, 6.0f}, false);
    TestPeople& player = InitedPerson("Player", {0.0f, 0.0f, 0.0f});
    engine::MemoryAnalyticsJournal& journal = pet_test::RegisterAnalytics(scene);

    // The visitor spawns with the pet in its arms, not taken up.
    BaseAnimal& Arrive(AnimalType type, CareId care) {
        BaseAnimal& pet = MakePet(type, visitor.GetTransform().GetPosition());
        pet.Init(care, ParticlePoint(visitor), servedCount);
        visitor.GetInventoryController()->SetItem(pet);
        return pet;
    }
    // The reception desk: from the visitor's arms into the worker's.
    void Receive(BaseAnimal& pet, BasePeople& worker, bool isPlayer) {
        BaseAnimal* taken = visitor.GetInventory();
        ASSERT_EQ(taken, &pet);
        taken->StartService(isPlayer);
        worker.SetInventory(*taken);
    }
    // A wash or healing station's action, completed or walked away from.
    void Station(BasePeople& worker, bool completed) {
        BaseAnimal* pet = worker.GetInventory();
        ASSERT_NE(pet, nullptr);
        pet->GetTransform().SetPosition({4.0f, 0.8f, 0.0f});
        pet->Care();
        worker.WorkingAnimation(WorkId::Washing);
        Seconds(1.0);
        if (completed) {
            pet->CompleteCare();
        }
        worker.WorkingAnimation(WorkId::Nothing);
        worker.SetInventory(*pet);
    }
    // The visitor comes for its pet once it is ready.
    void Collect(BaseAnimal& pet) {
        ASSERT_TRUE(pet.IsCompleteProcedures());
        visitor.SetInventory(pet);
    }
};

TEST_F(PetRoadTest, ThroughTheWashStationAndASleepZone) {
    BaseAnimal& pet = Arrive(AnimalType::Dog, CareId::Washing);
    EXPECT_FALSE(pet.InHand());
    EXPECT_TRUE(visitor.GetAnimationController()->HasPet());

    pet.ShowRequireCareParticles(true);  // first in the reception line
    EXPECT_EQ(Effects(pet), Names{"WashingFx"});
    EXPECT_EQ(pet.CurrentParticle()->GetTransform().GetPosition(),
              ParticlePoint(visitor).GetPosition());

    Receive(pet, player, true);
    EXPECT_EQ(pet_test::StageEvents(journal), Names{"level_start 0 dog washing"});
    EXPECT_TRUE(pet.InHand());
    EXPECT_FALSE(visitor.GetAnimationController()->HasPet());
    EXPECT_TRUE(player.GetAnimationController()->HasPet());
    EXPECT_EQ(pet.CurrentParticle()->GetTransform().GetPosition(),
              ParticlePoint(player).GetPosition());

    // Walked away from the station: the care is still owed and its effect is back.
    Station(player, false);
    EXPECT_EQ(pet.RequiredCare(), CareId::Washing);
    EXPECT_EQ(Effects(pet), Names{"WashingFx"});
    EXPECT_EQ(player.GetAnimationController()->CurrentWork(), WorkId::Nothing);
    EXPECT_TRUE(player.GetAnimationController()->HasPet()) << "carrying again after work";

    Station(player, true);
    EXPECT_EQ(pet.RequiredCare(), CareId::Nothing);
    EXPECT_EQ(Effects(pet), Names{});

    // The sleep zone.
    BaseAnimal* resting = player.GetInventory();
    ASSERT_EQ(resting, &pet);
    pet.GetTransform().SetPosition({-6.0f, 0.0f, 2.0f});
    pet.Sleep();
    EXPECT_EQ(Effects(pet), Names{"SleepingFx"});
    EXPECT_EQ(pet.CurrentParticle()->GetTransform().GetPosition(),
              glm::vec3(-6.0f, 0.0f, 2.0f) + kParticlePlace);
    Seconds(2.0);
    EXPECT_FALSE(pet.IsCompleteProcedures());
    pet.CompleteAllProcedures(1.5f);
    EXPECT_EQ(pet_test::StageEvents(journal),
              (Names{"level_start 0 dog washing", "level_complete 0 dog washing"}));
    EXPECT_EQ(servedCount.Value(), 1);
    EXPECT_FLOAT_EQ(pet.TakeRange(), 1.5f);

    Collect(pet);
    EXPECT_TRUE(pet.InHand());
    EXPECT_EQ(visitor.Animal(), &pet);
    EXPECT_EQ(pet.GetTransform().GetParent(), &ItemPoint(visitor));
    EXPECT_EQ(Effects(pet), Names{});
    Frames(1);
    EXPECT_EQ(LiveEffects(), 0);
}

TEST_F(PetRoadTest, ThroughAPenWhereItWandersEatsAndIsPickedUpWandering) {
    TestPeople& assistant = InitedPerson("Assistant", {3.0f, 0.0f, 0.0f});
    engine::Transform& pen = Holder("PenCentre", {-10.0f, 0.0f, 0.0f});
    BaseAnimal& pet = Arrive(AnimalType::Rabbit, CareId::Nothing);
    pet.ShowRequireCareParticles(true);
    EXPECT_EQ(Effects(pet), Names{}) << "a pet needing nothing shows nothing";

    Receive(pet, assistant, false);
    EXPECT_EQ(Effects(pet), Names{}) << "nor when carried";

    // Put down in the pen and left to wander.
    ASSERT_EQ(assistant.GetInventory(), &pet);
    pet.GetTransform().SetPosition({-10.0f, 0.0f, 1.0f});
    pet.RunInArea(pen, 2.0f);
    EXPECT_TRUE(Moving(pet));

    // Sent to the food: the wander ends, the pet walks there and eats.
    bool ate = false;
    pet.MoveToPosition(MoveTargetPoint({-11.0f, 0.0f, -1.5f}, {-12.0f, 0.0f, -1.5f}), [&] {
        pet.Eat();
        ate = true;
    });
    Seconds(6.0);
    EXPECT_TRUE(ate);
    EXPECT_EQ(pet.GetTransform().GetPosition(), glm::vec3(-11.0f, 0.0f, -1.5f));

    pet.CompleteAllProcedures(2.0f);
    pet.RunInArea(pen, 2.0f);
    EXPECT_TRUE(Moving(pet));

    Collect(pet);
    Seconds(5.0);
    EXPECT_EQ(pet.GetTransform().GetParent(), &ItemPoint(visitor));
    EXPECT_EQ(pet.GetTransform().GetLocalPosition(), glm::vec3(0.0f)) << "no leg runs on";
    EXPECT_EQ(pet_test::StageEvents(journal), Names{}) << "an assistant's pet reports nothing";
    EXPECT_EQ(servedCount.Value(), 0);
}

}  // namespace
