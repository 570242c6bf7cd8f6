/*
 * Builds small scenes of people and pets and checks which of them the clinic presenter reports,
 * and as what. MakePet assembles a pet from a root with its controller, a model below it and a
 * washing effect template; Cast then has the fixture's presenter fill an empty SceneCast, whose
 * entries are compared with the test's objects by address. The presenter lives as long as the
 * test, so the tests that call Cast repeatedly also show that what it keeps between calls does not
 * go stale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/object/Scene.h"
#include "engine/render/ShapeLook.h"
#include "game/actors/animals/AnimalAnimationController.h"
#include "game/actors/animals/CatController.h"
#include "game/actors/animals/DogController.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "tests/view/scene/RenderSceneFixture.h"
#include "view/clinic/ClinicScenePresenter.h"
#include "view/scene/SceneCast.h"

namespace {

using frontend::CastPet;
using frontend::EffectIconKind;
using frontend::PetKind;
using frontend::SceneCast;

// The clinic presenter names the game's people and pets to the view by their controllers,
// and the care effect each pet shows.
class ClinicScenePresenterTest : public render_test::RenderSceneFixture {
protected:
    // Effect templates live in a dormant scene of their own, so they are not among the objects of
    // the scene the presenter is asked about.
    engine::Scene templates{engine::SceneSettings{.dormant = true}};
    Korvan::GameData::PPSave::PlayerPrefsRegistry& registry =
        scene.GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>();
    // Has to stay below registry: members are initialised in the order they are declared, and this
    // one takes the registry in its constructor.
    Korvan::GameData::PPSave::IntPlayerPrefsHandler servedCount{registry, "PlayerServicedCount", 0};

    // Points at objects the scene owns, so both pointers are good only until the pet is destroyed
    // in the scene.
    struct Pet {
        BaseAnimal* animal = nullptr;
        engine::GameObject* model = nullptr;
    };

    // The type does not follow from Controller: it is Cat unless the caller says otherwise, so a
    // DogController needs AnimalType::Dog passed along with it.
    template <class Controller>
    Pet MakePet(const std::string& name, ::AnimalType type = ::AnimalType::Cat) {
        engine::GameObject& root = scene.CreateObject(name);
        engine::GameObject& model = scene.CreateObject(name + "-model", &root.GetTransform());
        auto& animator = model.AddComponent<engine::Animator>(petController);
        auto& animations = model.AddComponent<AnimalAnimationController>();
        animations.animator = &animator;
        Shape(name + "-body", &model.GetTransform(), engine::ShapeKind::Box, {0.24f, 0.2f, 0.5f},
              {0, 0.22f, 0});
        engine::GameObject& place = scene.CreateObject(name + "-fx-place", &root.GetTransform());
        auto& pet = root.AddComponent<Controller>();
        pet.animalType = type;  // as the pet's template sets it
        pet.animations = &animations;
        pet.particlePlace = &place.GetTransform();
        // Washing is the one care given a template here, and the effect test below asks for that
        // same care. A test of another care would have to set that template first.
        engine::GameObject& bubbles = templates.CreateObject("fx-washing");
        bubbles.AddComponent<engine::ShapeLook>();
        pet.washingParticle = &bubbles;
        return {&pet, &model};
    }

    // Starts from an empty SceneCast at each call, so entries left from an earlier call cannot
    // make a comparison pass.
    SceneCast Cast() const {
        SceneCast cast;
        presenter.Cast(scene, cast);
        return cast;
    }
};

TEST_F(ClinicScenePresenterTest, PeopleAndPetsAreNamedByTheirControllers) {
    const Person person = MakePerson("visitor");
    const Pet cat = MakePet<CatController>("Cat");
    const Pet dog = MakePet<DogController>("Dog", ::AnimalType::Dog);
    Frames(1);
    const SceneCast cast = Cast();
    EXPECT_EQ(cast.people, std::vector<const engine::GameObject*>{person.model});
    // Asserted rather than expected, because the lines after it index into the vector. The pets
    // are expected in the order they were made, cat before dog.
    ASSERT_EQ(cast.petModels.size(), 2u);
    EXPECT_EQ(cast.petModels[0].first, cat.model);
    EXPECT_EQ(cast.petModels[0].second, PetKind::Cat);
    EXPECT_EQ(cast.petModels[1].first, dog.model);
    EXPECT_EQ(cast.petModels[1].second, PetKind::Dog);
    ASSERT_EQ(cast.pets.size(), 2u);
    EXPECT_EQ(cast.pets[0].root, &cat.animal->GetGameObject());
    // Nobody has called ShowRequireCareParticles on this cat, so it is cast without an effect.
    EXPECT_EQ(cast.pets[0].effect, nullptr);
}

TEST_F(ClinicScenePresenterTest, APetsCareEffectIsCastWithItsKind) {
    const Pet cat = MakePet<CatController>("Cat");
    engine::Transform& holder = scene.CreateObject("holder-fx").GetTransform();
    // Init hands the pet its care, the holder and the counter; only then is the effect shown,
    // which leaves the pet with a current particle for the presenter to report.
    cat.animal->Init(CareId::Washing, holder, servedCount);
    cat.animal->ShowRequireCareParticles(true);
    ASSERT_NE(cat.animal->CurrentParticle(), nullptr);
    const SceneCast cast = Cast();
    ASSERT_EQ(cast.pets.size(), 1u);
    EXPECT_EQ(cast.pets[0].effect, cat.animal->CurrentParticle());
    EXPECT_EQ(cast.pets[0].effectKind, EffectIconKind::Washing);
}

TEST_F(ClinicScenePresenterTest, InactiveAndDestroyedObjectsAreLeftOut) {
    const Person person = MakePerson("visitor");
    const Pet cat = MakePet<CatController>("Cat");
    person.root->SetActive(false);
    // No frame runs between this and the cast. Destruction lands at the end of a frame, so the pet
    // is only marked here and must be left out already.
    scene.Destroy(cat.animal->GetGameObject());
    const SceneCast cast = Cast();
    EXPECT_TRUE(cast.people.empty());
    EXPECT_TRUE(cast.petModels.empty());
    EXPECT_TRUE(cast.pets.empty());
}

// One presenter asked frame after frame keeps what it found, yet each frame's cast is that
// of the scene as it is then: people made, put away, brought back and destroyed between frames.
TEST_F(ClinicScenePresenterTest, AKeptCastFollowsTheSceneFromFrameToFrame) {
    const Person first = MakePerson("first");
    EXPECT_EQ(Cast().people, (std::vector<const engine::GameObject*>{first.model}));
    const Person second = MakePerson("second");
    Frames(1);
    EXPECT_EQ(Cast().people, (std::vector<const engine::GameObject*>{first.model, second.model}));
    first.root->SetActive(false);
    Frames(1);
    EXPECT_EQ(Cast().people, (std::vector<const engine::GameObject*>{second.model}));
    first.root->SetActive(true);
    // The cast is checked on both sides of the frame: first with the second person only marked for
    // destruction, then with the object really gone.
    scene.Destroy(*second.root);
    EXPECT_EQ(Cast().people, (std::vector<const engine::GameObject*>{first.model}));
    Frames(1);
    EXPECT_EQ(Cast().people, (std::vector<const engine::GameObject*>{first.model}));
    const Pet cat = MakePet<CatController>("Cat");
    const SceneCast withPet = Cast();
    // The cat's model carries an AnimalAnimationController, yet it must not turn up among the
    // people.
    EXPECT_EQ(withPet.people, (std::vector<const engine::GameObject*>{first.model}));
    ASSERT_EQ(withPet.pets.size(), 1u);
    EXPECT_EQ(withPet.pets[0].root, &cat.animal->GetGameObject());
}

// A controller put on an object that was already there is found, as is one destroyed alone.
TEST_F(ClinicScenePresenterTest, AKeptCastFollowsControllersAddedAndDestroyed) {
    // A bare object without a model below it: the entry expected in people is the very object that
    // holds the AnimationController.
    engine::GameObject& plain = scene.CreateObject("plain");
    EXPECT_TRUE(Cast().people.empty());
    auto& controller = plain.AddComponent<AnimationController>();
    EXPECT_EQ(Cast().people, (std::vector<const engine::GameObject*>{&plain}));
    // Destroys the component alone. The object stays in the scene and active, so only the
    // controller's own state can take it out of the cast.
    scene.Destroy(controller);
    EXPECT_TRUE(Cast().people.empty());
    Frames(1);
    EXPECT_TRUE(Cast().people.empty());
}

}  // namespace
