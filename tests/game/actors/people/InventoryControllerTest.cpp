/*
 * Checks how an inventory takes a pet into a person's arms and hands it back, by looking at the
 * pet's parent, its pose and the OnCarry events. The fixture hangs an item point under a moved and
 * turned arms object and records each event as "carry" or "give away". Tests take a pet with
 * SetItem, then refuse a second one, give the first back or destroy it while held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "game/actors/people/InventoryController.h"
#include "tests/game/actors/animals/PetFixture.h"
#include "tests/support/Recorder.h"

namespace {

using pet_test::PetFixture;

// For unit quaternions the dot product is the cosine of half the angle between them, so the limit
// allows about half a degree. The absolute value is needed because q and -q are the same rotation.
bool SameRotation(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

class InventoryControllerTest : public PetFixture {
protected:
    engine::GameObject& arms = Object("Arms");
    engine::Transform& item = scene.CreateObject("Item", &arms.GetTransform()).GetTransform();
    // Built on item, which in turn is a child of arms, so these three members must keep their
    // order.
    InventoryController inventory{item};
    testing_support::Recorder carried;

    void SetUp() override {
        // With the arms off the origin and turned, local and world poses differ, so mixing them up
        // would show.
        arms.GetTransform().SetPosition({4.0f, 0.0f, -2.0f});
        arms.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        item.SetLocalPosition({0.0f, 1.0f, 0.5f});
        inventory.OnCarry.Subscribe(
            [this](bool isPet) { carried.Add(isPet ? "carry" : "give away"); });
    }
};

TEST_F(InventoryControllerTest, ATakenPetSitsAtTheItemPointTurnedAQuarterAboutItsVertical) {
    BaseAnimal& pet = MakePet(AnimalType::Dog, {-5.0f, 0.0f, 9.0f});
    // A turn of its own, which has to be replaced when the pet is taken rather than added to.
    pet.GetTransform().SetEulerAngles({0.0f, 170.0f, 0.0f});

    EXPECT_TRUE(inventory.SetItem(pet));
    EXPECT_TRUE(inventory.IsFull());
    EXPECT_EQ(inventory.CurrentAnimal(), &pet);
    EXPECT_EQ(carried.lines, std::vector<std::string>{"carry"});

    const engine::Transform& held = pet.GetTransform();
    EXPECT_EQ(held.GetParent(), &item);
    EXPECT_EQ(held.GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_LT(glm::distance(held.GetPosition(), item.GetPosition()), 1e-5f);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(SameRotation(held.GetLocalRotation(), quarter));
    EXPECT_TRUE(SameRotation(held.GetRotation(), item.GetRotation() * quarter));
}

TEST_F(InventoryControllerTest, AFullInventoryKeepsItsPetAndRaisesNothing) {
    BaseAnimal& held = MakePet(AnimalType::Cat);
    BaseAnimal& other = MakePet(AnimalType::Pig, {3.0f, 0.0f, 3.0f});
    inventory.SetItem(held);
    // Drops the "carry" of the first pet, so the empty check below is about the refused one.
    carried.Clear();

    EXPECT_FALSE(inventory.SetItem(other));
    EXPECT_EQ(inventory.CurrentAnimal(), &held);
    EXPECT_EQ(held.GetTransform().GetParent(), &item);
    EXPECT_EQ(other.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(other.GetTransform().GetPosition(), glm::vec3(3.0f, 0.0f, 3.0f));
    EXPECT_TRUE(carried.lines.empty());
}

TEST_F(InventoryControllerTest, AGivenPetStaysWhereItIsInTheWorld) {
    BaseAnimal& pet = MakePet(AnimalType::Rabbit);
    inventory.SetItem(pet);
    // Position and rotation are copied while the pet is still a child of the item point, to
    // compare with its world pose once it has no parent.
    const glm::vec3 position = pet.GetTransform().GetPosition();
    const glm::quat rotation = pet.GetTransform().GetRotation();

    EXPECT_EQ(inventory.GiveItem(), &pet);
    EXPECT_FALSE(inventory.IsFull());
    EXPECT_EQ(inventory.CurrentAnimal(), nullptr);
    EXPECT_EQ(pet.GetTransform().GetParent(), nullptr);
    EXPECT_LT(glm::distance(pet.GetTransform().GetPosition(), position), 1e-5f);
    EXPECT_TRUE(SameRotation(pet.GetTransform().GetRotation(), rotation));
    EXPECT_EQ(carried.lines, (std::vector<std::string>{"carry", "give away"}));

    EXPECT_EQ(inventory.GiveItem(), nullptr) << "empty now";
    EXPECT_EQ(carried.lines.size(), 2u) << "no OnCarry from an empty inventory";
}

TEST_F(InventoryControllerTest, APetDestroyedInTheArmsReadsAsGoneAndStillEndsTheCarrying) {
    BaseAnimal& pet = MakePet(AnimalType::Cat);
    inventory.SetItem(pet);
    scene.Destroy(pet.GetGameObject());
    // Lets a frame pass so that the destruction is carried through; the pet reference must not be
    // used after this.
    Frames(1);
    EXPECT_FALSE(inventory.IsFull());
    EXPECT_EQ(inventory.CurrentAnimal(), nullptr);
    // Returns null as an empty inventory does, but still raises the event, because the carrying
    // begun by SetItem has not been ended yet.
    EXPECT_EQ(inventory.GiveItem(), nullptr);
    EXPECT_EQ(carried.lines, (std::vector<std::string>{"carry", "give away"}));

    BaseAnimal& next = MakePet(AnimalType::Dog);
    EXPECT_TRUE(inventory.SetItem(next));
}

}  // namespace
