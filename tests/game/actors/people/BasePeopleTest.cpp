/*
 * Tests what a person does with its two models and with a pet in its hands. Init picks the male or
 * female model, and from then on carrying and working animations go to that model alone.
 * SetInventory and GetInventory move a pet in and out of the hands, reparenting both the pet and
 * the point its effects hang from, and call hooks that the test person records as text. Init has
 * to come before any of this, for a copied person too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/BlendShapeMesh.h"
#include "tests/game/actors/people/PeopleFixture.h"

namespace {

using Names = std::vector<std::string>;
using people_test::PeopleFixture;
using people_test::TestPeople;

class BasePeopleTest : public PeopleFixture {};

TEST_F(BasePeopleTest, InitShowsOneModelAndCarriesWithIt) {
    for (const bool isMale : {true, false}) {
        SCOPED_TRACE(isMale ? "male" : "female");
        TestPeople& person = MakePerson(isMale ? "Him" : "Her");
        // Until Init has chosen a model there is no controller to return, yet IsFull can already
        // be asked and answers false.
        EXPECT_EQ(person.GetAnimationController(), nullptr);
        EXPECT_FALSE(person.IsFull());
        person.Init(isMale);

        AnimationController* shown =
            isMale ? person.maleAnimationController : person.femaleAnimationController;
        AnimationController* hidden =
            isMale ? person.femaleAnimationController : person.maleAnimationController;
        EXPECT_EQ(person.GetAnimationController(), shown);
        EXPECT_TRUE(shown->GetGameObject().ActiveSelf());
        EXPECT_FALSE(hidden->GetGameObject().ActiveSelf());
        // The pet hangs from the item point of the shown model; with the hidden model's point it
        // would hang from an inactive object.
        EXPECT_EQ(&person.GetInventoryController()->ItemPosition(), shown->ItemPosition());
        EXPECT_TRUE(PersonAnimator(person).GetTrigger("changeState")) << "idle forced";

        BaseAnimal& pet = MakePet();
        pet.Init(CareId::Nothing, ParticlePoint(person), servedCount);
        person.SetInventory(pet);
        EXPECT_TRUE(shown->HasPet()) << "OnCarry drives the shown model";
        EXPECT_FALSE(hidden->HasPet());
        // Handing the pet over also has to clear the carrying animation, not just empty the
        // inventory.
        person.GetInventory();
        EXPECT_FALSE(shown->HasPet());
    }
}

// The recorded text freezes the state at the moment of each hook. On taking, the pet is in hand
// and the person full. On giving, the person already counts as empty while the pet is still in
// hand, so an override can tell which pet is leaving but cannot rely on IsFull.
TEST_F(BasePeopleTest, AHandedPetIsHeldBeforeTheHookAndPutDownAfterIt) {
    TestPeople& person = InitedPerson("Carrier", {2.0f, 0.0f, 2.0f});
    BaseAnimal& pet = MakePet(AnimalType::Dog);
    pet.Init(CareId::Washing, ParticlePoint(person), servedCount);

    person.SetInventory(pet);
    EXPECT_EQ(person.hooks, Names{"OnSetInventory inHand full"});
    EXPECT_TRUE(person.IsFull());
    EXPECT_EQ(person.Animal(), &pet);
    EXPECT_EQ(pet.GetTransform().GetParent(), &ItemPoint(person));
    EXPECT_EQ(pet.ParticlePosition()->GetTransform().GetParent(), &ParticlePoint(person));
    EXPECT_EQ(Effects(pet), Names{"WashingFx"}) << "the care shows above the carrier";

    person.hooks.clear();
    EXPECT_EQ(person.GetInventory(), &pet);
    // The hook hears of the pet while it is still held; GiveFromHand comes after it.
    EXPECT_EQ(person.hooks, Names{"OnGetInventory inHand empty"});
    EXPECT_FALSE(pet.InHand());
    EXPECT_FALSE(person.IsFull());
    EXPECT_EQ(person.Animal(), nullptr);
    EXPECT_EQ(pet.GetTransform().GetParent(), nullptr);
    // Once released, the effect point goes back to the pet's own place, so later effects no longer
    // follow the former carrier.
    EXPECT_EQ(pet.ParticlePosition()->GetTransform().GetParent(), pet.particlePlace);

    person.hooks.clear();
    EXPECT_EQ(person.GetInventory(), nullptr);
    EXPECT_EQ(person.hooks, Names{"OnGetInventory none"}) << "told even with empty hands";
}

TEST_F(BasePeopleTest, AFullPersonIgnoresASecondPetAndLeavesItUntouched) {
    TestPeople& person = InitedPerson("Carrier");
    BaseAnimal& held = MakePet(AnimalType::Cat);
    BaseAnimal& offered = MakePet(AnimalType::Dog, {5.0f, 0.0f, 0.0f});
    // A separate holder for the offered pet's effect point, so that a wrong move to the carrier
    // would show up in the parent check below.
    engine::Transform& elsewhere = Holder("Elsewhere", {5.0f, 2.0f, 0.0f});
    held.Init(CareId::Nothing, ParticlePoint(person), servedCount);
    offered.Init(CareId::Healing, elsewhere, servedCount);
    person.SetInventory(held);
    person.hooks.clear();

    person.SetInventory(offered);
    EXPECT_EQ(person.Animal(), &held);
    // The refusal happens before the hook and before the pet is touched; the only sign of it is
    // one warning in the log.
    EXPECT_TRUE(person.hooks.empty());
    EXPECT_FALSE(offered.InHand());
    EXPECT_EQ(offered.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(offered.ParticlePosition()->GetTransform().GetParent(), &elsewhere);
    EXPECT_EQ(Effects(offered), Names{});
    EXPECT_EQ(log.Count("already holds a pet", engine::LogLevel::Warning), 1u);
}

TEST_F(BasePeopleTest, APetPassesFromOnePersonToAnother) {
    TestPeople& visitor = InitedPerson("Visitor", {0.0f, 0.0f, 3.0f}, false);
    TestPeople& carrier = InitedPerson("Carrier", {1.0f, 0.0f, 0.0f});
    BaseAnimal& pet = MakePet(AnimalType::Pig);
    pet.Init(CareId::Healing, ParticlePoint(visitor), servedCount);
    // A visitor arrives holding its pet without taking it up (the pet is not InHand).
    visitor.GetInventoryController()->SetItem(pet);
    EXPECT_TRUE(visitor.GetAnimationController()->HasPet());
    EXPECT_FALSE(pet.InHand());
    // Starts the effect above the visitor, so the hand-over has a live effect to bring along.
    pet.ShowRequireCareParticles(true);

    // The argument is evaluated first, so the visitor lets go before the carrier takes hold.
    // GetInventory returns null for empty hands, so the dereference needs a visitor that holds a
    // pet.
    carrier.SetInventory(*visitor.GetInventory());
    EXPECT_FALSE(visitor.IsFull());
    EXPECT_FALSE(visitor.GetAnimationController()->HasPet());
    EXPECT_EQ(carrier.Animal(), &pet);
    EXPECT_TRUE(carrier.GetAnimationController()->HasPet());
    EXPECT_EQ(pet.CurrentParticle()->GetTransform().GetPosition(),
              ParticlePoint(carrier).GetPosition());
    Frames(1);
    // Exactly one effect is left after a frame: the hand-over neither loses it nor leaves a second
    // one above the visitor.
    EXPECT_EQ(LiveEffects(), 1);
}

TEST_F(BasePeopleTest, WorkingAnimationPlaysOnTheModelInUse) {
    TestPeople& person = InitedPerson("Worker", {}, false);
    person.WorkingAnimation(WorkId::Healing);
    EXPECT_EQ(person.femaleAnimationController->CurrentWork(), WorkId::Healing);
    // The hidden model must not get the job as well.
    EXPECT_EQ(person.maleAnimationController->CurrentWork(), WorkId::Nothing);
}

TEST_F(BasePeopleTest, ACopyPointsAtItsOwnModelsAndNeedsItsOwnInit) {
    TestPeople& original = InitedPerson("Original");
    engine::GameObject& copy = scene.Instantiate(original.GetGameObject());
    TestPeople& cloned = *copy.GetComponent<TestPeople>();
    EXPECT_TRUE(cloned.maleAnimationController->GetTransform().IsChildOf(copy.GetTransform()));
    EXPECT_TRUE(cloned.femaleAnimationController->GetTransform().IsChildOf(copy.GetTransform()));
    // The original was initialised before copying, but its chosen model and inventory do not carry
    // over. The model references do, pointing at the copy's own children, so the copy can be
    // initialised as the other sex.
    EXPECT_EQ(cloned.GetAnimationController(), nullptr);
    EXPECT_EQ(cloned.GetInventoryController(), nullptr);
    EXPECT_FALSE(cloned.IsFull());

    cloned.Init(false);
    EXPECT_EQ(cloned.GetAnimationController(), cloned.femaleAnimationController);
}

}  // namespace
