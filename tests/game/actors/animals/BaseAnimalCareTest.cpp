/*
 * Follows a pet from its visitor to a carrier, a station and sleep, and checks which effect shows
 * above it at each step. The effect hangs on an anchor object that the pet moves between its
 * holders and its own particle place. The tests read the outstanding care, the animation bools,
 * the recorded hooks and the number of live effects. Counts of live effects are taken after a
 * frame has run, so that destroyed ones are gone. Copies, lost anchors and destroyed pets are
 * covered at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "game/actors/animals/CatController.h"
#include "game/actors/animals/DogController.h"
#include "game/actors/animals/PigController.h"
#include "game/actors/animals/RabbitController.h"
#include "tests/game/actors/animals/PetFixture.h"

namespace {

using pet_test::PetFixture;
using pet_test::RecordingAnimal;
using Names = std::vector<std::string>;

// The two holders stand at different positions, so a position check tells whose anchor an effect
// is on.
class BaseAnimalCareTest : public PetFixture {
protected:
    engine::Transform& visitor = Holder("VisitorParticles", {2.0f, 2.0f, 0.0f});
    engine::Transform& carrier = Holder("CarrierParticles", {-3.0f, 2.0f, 1.0f});

    // A pet as the visitor brings it: Init has run, the anchor hangs under the visitor and no
    // effect is showing yet.
    RecordingAnimal& Spawned(CareId care, AnimalType type = AnimalType::Cat) {
        RecordingAnimal& pet = MakePet(type);
        pet.Init(care, visitor, servedCount);
        return pet;
    }
};

TEST_F(BaseAnimalCareTest, InitResetsThePetAndHangsItsAnchorUnderTheOwner) {
    RecordingAnimal& pet = Spawned(CareId::Healing);
    EXPECT_EQ(pet.RequiredCare(), CareId::Healing);
    EXPECT_EQ(pet.StartRequiredCare(), CareId::Healing);
    EXPECT_FALSE(pet.IsCompleteProcedures());
    EXPECT_FLOAT_EQ(pet.TakeRange(), 1.0f);
    EXPECT_FALSE(pet.InHand());
    EXPECT_EQ(pet.hooks, Names{"OnInit"});

    const engine::GameObject* anchor = pet.ParticlePosition();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetName(), "ParticlePos");
    EXPECT_EQ(anchor->GetTransform().GetParent(), &visitor);
    EXPECT_EQ(anchor->GetTransform().GetPosition(), visitor.GetPosition());
    EXPECT_EQ(Effects(pet), Names{}) << "no effect until the visitor is first in line";
}

TEST_F(BaseAnimalCareTest, ASecondInitKeepsTheOneAnchorAndDropsTheEffect) {
    RecordingAnimal& pet = Spawned(CareId::Washing);
    pet.ShowRequireCareParticles(true);
    const engine::GameObject* anchor = pet.ParticlePosition();

    engine::Transform& other = Holder("OtherVisitor", {0.0f, 5.0f, 0.0f});
    pet.Init(CareId::Healing, other, servedCount);
    // The anchor is reused and only changes its parent. Making a new one on each Init would leave
    // the old one behind in the scene.
    EXPECT_EQ(pet.ParticlePosition(), anchor);
    EXPECT_EQ(anchor->GetTransform().GetParent(), &other);
    EXPECT_EQ(Effects(pet), Names{});
    Frames(1);
    EXPECT_EQ(LiveEffects(), 0);
    EXPECT_EQ(scene.Find("ParticlePos"), anchor) << "no second anchor left behind";
}

// The number of names in shown is also the number of effects that may be alive, one or none.
struct CareEffectCase {
    CareId care;
    Names shown;  // the effect at the front of the line and above a carrier
};

const CareEffectCase kCareEffects[] = {
    {CareId::Washing, {"WashingFx"}},
    {CareId::Healing, {"HealingFx"}},
    {CareId::Nothing, {}},
};

// Each round ends with no effect alive, so the count in the next round belongs to its own pet,
// although the earlier pets are still in the scene.
TEST_F(BaseAnimalCareTest, TheCareEffectFollowsTheOutstandingCareAndTheHolder) {
    for (const CareEffectCase& c : kCareEffects) {
        SCOPED_TRACE(static_cast<int>(c.care));
        RecordingAnimal& pet = Spawned(c.care);

        pet.ShowRequireCareParticles(true);
        EXPECT_EQ(Effects(pet), c.shown) << "front of the reception line";
        // With CareId::Nothing there is no current particle to ask for a position.
        if (!c.shown.empty()) {
            EXPECT_EQ(pet.CurrentParticle()->GetTransform().GetPosition(), visitor.GetPosition());
        }

        // The handover from visitor to carrier: the pet is given away first and then taken by the
        // new holder.
        pet.GiveFromHand();
        pet.TakeOnHands(carrier);
        EXPECT_TRUE(pet.InHand());
        EXPECT_EQ(Effects(pet), c.shown) << "re-created above the carrier";
        EXPECT_EQ(pet.ParticlePosition()->GetTransform().GetParent(), &carrier);
        EXPECT_EQ(pet.ParticlePosition()->GetTransform().GetPosition(), carrier.GetPosition());
        Frames(1);
        // Taking the pet creates the effect anew. An old one that was not destroyed would make the
        // count 2 for Washing and Healing.
        EXPECT_EQ(LiveEffects(), static_cast<int>(c.shown.size())) << "never two at once";

        pet.ShowRequireCareParticles(false);
        EXPECT_EQ(Effects(pet), Names{});
        Frames(1);
        EXPECT_EQ(LiveEffects(), 0);
    }
}

// The request to show a care must leave the sleeping effect alone when there is no care to show.
TEST_F(BaseAnimalCareTest, AShownEffectStaysWhenNoCareIsOutstanding) {
    RecordingAnimal& pet = Spawned(CareId::Nothing);
    pet.Sleep();
    pet.ShowRequireCareParticles(true);
    EXPECT_EQ(Effects(pet), Names{"SleepingFx"});
}

TEST_F(BaseAnimalCareTest, AnEffectSitsAtTheAnchorWithTheTemplatesRotation) {
    // The template gets an offset and a turn on purpose: the offset must be dropped for the
    // anchor's origin, while the turn must be kept.
    sleepingFx.GetTransform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    sleepingFx.GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    RecordingAnimal& pet = Spawned(CareId::Nothing);
    pet.Sleep();
    const engine::Transform& effect = pet.CurrentParticle()->GetTransform();
    EXPECT_EQ(effect.GetLocalPosition(), glm::vec3(0.0f));
    const glm::quat turned = glm::quat(glm::radians(glm::vec3(0.0f, 45.0f, 0.0f)));
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(effect.GetLocalRotation(), turned)), 1.0f, 1e-5f);
}

TEST_F(BaseAnimalCareTest, PutDownTheEffectFloatsAboveThePetItself) {
    RecordingAnimal& pet = Spawned(CareId::Washing);
    pet.TakeOnHands(carrier);
    // Moves the pet away from the carrier, so an anchor left behind would be found in the wrong
    // place. The expected spot is (7, 0, 7) plus kParticlePlace.
    pet.GetTransform().SetPosition({7.0f, 0.0f, 7.0f});
    pet.GiveFromHand();
    EXPECT_FALSE(pet.InHand());
    EXPECT_EQ(pet.ParticlePosition()->GetTransform().GetParent(), pet.particlePlace);
    EXPECT_EQ(Effects(pet), Names{"WashingFx"}) << "the effect stays with the anchor";
    EXPECT_EQ(pet.CurrentParticle()->GetTransform().GetPosition(),
              glm::vec3(7.0f, 0.0f, 7.0f) + kParticlePlace);
}

TEST_F(BaseAnimalCareTest, ACompletedStationActionClearsTheCareForGood) {
    RecordingAnimal& pet = Spawned(CareId::Healing);
    pet.TakeOnHands(carrier);
    pet.GiveFromHand();
    // Starting the station action only plays the animation and hides the effect. The care stays
    // outstanding until CompleteCare.
    pet.Care();
    EXPECT_EQ(Bools(pet), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Effects(pet), Names{}) << "no effect on the station";

    pet.CompleteCare();
    // The hook must receive the care that was just done, so it has to be passed on before the
    // requirement becomes Nothing.
    EXPECT_EQ(pet.hooks, (Names{"OnInit", "OnCompleteCare 2"})) << "told the care that was done";
    EXPECT_EQ(pet.RequiredCare(), CareId::Nothing);
    // The care the pet arrived with is kept after the outstanding one is cleared.
    EXPECT_EQ(pet.StartRequiredCare(), CareId::Healing);

    pet.TakeOnHands(carrier);
    EXPECT_EQ(Bools(pet), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Effects(pet), Names{}) << "nothing left to show";
}

TEST_F(BaseAnimalCareTest, AnInterruptedStationActionLeavesTheCareAndBringsItsEffectBack) {
    RecordingAnimal& pet = Spawned(CareId::Washing);
    pet.TakeOnHands(carrier);
    pet.GiveFromHand();
    pet.Care();
    ASSERT_EQ(Effects(pet), Names{});

    // Picked up without CompleteCare, the pet still needs washing, so the effect that Care()
    // removed must come back above the carrier.
    pet.TakeOnHands(carrier);
    EXPECT_EQ(pet.RequiredCare(), CareId::Washing);
    EXPECT_EQ(Effects(pet), Names{"WashingFx"});
    EXPECT_EQ(pet.CurrentParticle()->GetTransform().GetPosition(), carrier.GetPosition());
    // Only Init was recorded; an interrupted action must not report a completed care.
    EXPECT_EQ(pet.hooks, Names{"OnInit"});
}

TEST_F(BaseAnimalCareTest, SleepThenCompleteAllProceduresWakesThePetReadyToCollect) {
    RecordingAnimal& pet = Spawned(CareId::Nothing);
    pet.Sleep();
    EXPECT_EQ(Bools(pet), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Effects(pet), Names{"SleepingFx"});

    // The argument becomes the pet's take range, replacing the 1.0 that Init set.
    pet.CompleteAllProcedures(2.5f);
    EXPECT_TRUE(pet.IsCompleteProcedures());
    EXPECT_FLOAT_EQ(pet.TakeRange(), 2.5f);
    // Waking returns the pet to the onHands bool and clears sleep.
    EXPECT_EQ(Bools(pet), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Effects(pet), Names{});
    EXPECT_EQ(pet.hooks, (Names{"OnInit", "OnSleep", "OnCompleteAllProcedures"}));
    // The counter passed to Init must not move for a pet that is not the player's.
    EXPECT_EQ(servedCount.Value(), 0) << "not the player's pet";
    Frames(1);
    EXPECT_EQ(LiveEffects(), 0);
}

TEST_F(BaseAnimalCareTest, IdleAndEatPlayTheirStates) {
    RecordingAnimal& pet = Spawned(CareId::Nothing);
    pet.Eat();
    EXPECT_EQ(Bools(pet), (std::vector<bool>{false, false, false, true}));
    pet.Idle();
    // Idle has no bool of its own among the four and uses the onHands one.
    EXPECT_EQ(Bools(pet), (std::vector<bool>{true, false, false, false}));
}

TEST_F(BaseAnimalCareTest, TheFourKindsAreOnlyTheirTemplatesKind) {
    // Holds references, so the table works on the pets in the scene and makes no copies.
    const struct {
        BaseAnimal& pet;
        AnimalType type;
    } kinds[] = {
        {MakePet<CatController>(AnimalType::Cat), AnimalType::Cat},
        {MakePet<DogController>(AnimalType::Dog), AnimalType::Dog},
        {MakePet<PigController>(AnimalType::Pig), AnimalType::Pig},
        {MakePet<RabbitController>(AnimalType::Rabbit), AnimalType::Rabbit},
        // The class does not decide the kind: a dog component on a template set up as a cat.
        {MakePet<DogController>(AnimalType::Cat), AnimalType::Cat},
    };
    // Runs the whole sequence on each class, so a class that changed the shared behaviour or the
    // kind would show here.
    for (const auto& kind : kinds) {
        kind.pet.Init(CareId::Washing, visitor, servedCount);
        kind.pet.Sleep();
        kind.pet.CompleteCare();
        kind.pet.CompleteAllProcedures(1.0f);
        EXPECT_EQ(kind.pet.AnimalType(), kind.type);
        EXPECT_EQ(kind.pet.RequiredCare(), CareId::Nothing);
    }
}

TEST_F(BaseAnimalCareTest, AnInstantiatedPetPointsIntoItsOwnTreeAndSharesTheTemplates) {
    RecordingAnimal& original = MakePet(AnimalType::Rabbit);
    engine::GameObject& copy = scene.Instantiate(original.GetGameObject());
    RecordingAnimal& pet = *copy.GetComponent<RecordingAnimal>();
    EXPECT_EQ(pet.AnimalType(), AnimalType::Rabbit);
    // References into the pet's own tree must point into the copy, while the effect template
    // outside that tree stays shared.
    EXPECT_TRUE(pet.particlePlace->IsChildOf(copy.GetTransform()));
    EXPECT_TRUE(pet.animations->GetTransform().IsChildOf(copy.GetTransform()));
    EXPECT_EQ(pet.washingParticle, &washingFx);
    EXPECT_EQ(pet.ParticlePosition(), nullptr) << "no anchor before its own Init";
}

TEST_F(BaseAnimalCareTest, AnAnchorLostWithAHoldersModelIsMadeAgain) {
    // A holder made for this test, because it is destroyed below.
    engine::Transform& assistant = scene.CreateObject("Assistant").GetTransform();
    RecordingAnimal& pet = Spawned(CareId::Washing);
    pet.TakeOnHands(assistant);
    scene.Destroy(assistant.GetGameObject());
    Frames(1);
    // The anchor was a child of the assistant and went with it. The pet has to report null here
    // and not a pointer to a destroyed object.
    ASSERT_EQ(pet.ParticlePosition(), nullptr);

    // Washing is still outstanding, so taking the pet again must rebuild both the anchor and its
    // effect.
    pet.TakeOnHands(carrier);
    ASSERT_NE(pet.ParticlePosition(), nullptr);
    EXPECT_EQ(pet.ParticlePosition()->GetTransform().GetParent(), &carrier);
    EXPECT_EQ(Effects(pet), Names{"WashingFx"});
}

TEST_F(BaseAnimalCareTest, ADestroyedPetTakesItsAnchorAndEffectAlong) {
    RecordingAnimal& pet = Spawned(CareId::Healing);
    pet.ShowRequireCareParticles(true);
    // The anchor hangs under the visitor and not under the pet, so destroying the pet's own tree
    // does not reach it. The pet has to remove it, or the visitor would keep a child with a live
    // effect.
    scene.Destroy(pet.GetGameObject());
    Frames(1);
    EXPECT_EQ(scene.Find("ParticlePos"), nullptr);
    EXPECT_EQ(LiveEffects(), 0);
    EXPECT_EQ(visitor.ChildCount(), 0);
}

}  // namespace
