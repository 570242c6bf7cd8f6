/*
 * Builds complete people in code for tests, on top of the pet fixture. MakePerson creates the root
 * object and hangs two models under it, each wired by MakeModel with an animator, a face and its
 * attachment points; InitedPerson goes on to call Init. The person type also records its inventory
 * hooks as text, so tests can compare the sequence of calls and the state at each one. The static
 * helpers at the end reach through a person's current animation controller.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/object/Cloneable.h"
#include "engine/render/OutfitRandomizer.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/BasePeople.h"
#include "game/actors/people/FaceController.h"
#include "game/actors/people/InventoryController.h"
#include "tests/game/actors/animals/PetFixture.h"

namespace people_test {

// A person for tests: opens Init and writes down its inventory hooks with what the pet
// looked like at that moment.
class TestPeople final : public engine::Cloneable<TestPeople, BasePeople> {
public:
    using BasePeople::Init;

    // One line for each hook call, in order, such as "OnSetInventory inHand full".
    std::vector<std::string> hooks;

protected:
    void OnSetInventory(BaseAnimal& animal) override {
        hooks.push_back(Describe("OnSetInventory", &animal));
    }
    // Takes a pointer, unlike the hook above, because there may be no pet to hand over; that call
    // is recorded as "OnGetInventory none".
    void OnGetInventory(BaseAnimal* animal) override {
        hooks.push_back(Describe("OnGetInventory", animal));
    }

private:
    // The text is made during the hook, so it keeps the state of that moment even if the pet or
    // the person changes later. Hand state comes from the pet, full or empty from the person.
    std::string Describe(const char* hook, const BaseAnimal* animal) const {
        if (animal == nullptr) {
            return std::string(hook) + " none";
        }
        return std::string(hook) + (animal->InHand() ? " inHand" : " notInHand") +
               (IsFull() ? " full" : " empty");
    }
};

// Pets as in the animals' tests, and people built in code: each person has a male and a
// female model with the shipped person state machine, a face of 14 blend shapes, an item
// point, a particle point and a belt point.
class PeopleFixture : public pet_test::PetFixture {
protected:
    static constexpr glm::vec3 kItemPoint{0.0f, 1.0f, 0.4f};
    static constexpr glm::vec3 kParticlePoint{0.0f, 2.2f, 0.0f};
    static constexpr int kFaceShapes = 14;

    // One loaded controller is shared by the animators of all the models a test builds.
    std::shared_ptr<const engine::AnimatorController> personController =
        pet_test::LoadController("person.json");

    // Only builds and connects the parts; Init is not called on the face or on the animation
    // controller here. The name tells the two models of a person apart, while the children carry
    // the same names in both.
    AnimationController& MakeModel(engine::GameObject& person, const char* name) {
        engine::GameObject& model = scene.CreateObject(name, &person.GetTransform());
        auto& animator = model.AddComponent<engine::Animator>(personController);
        engine::GameObject& face = scene.CreateObject("Face", &model.GetTransform());
        auto& mesh = face.AddComponent<engine::BlendShapeMesh>(kFaceShapes);
        auto& faceController = face.AddComponent<FaceController>();
        faceController.renderer = &mesh;

        auto& controller = model.AddComponent<AnimationController>();
        controller.animator = &animator;
        controller.faceController = &faceController;
        controller.itemPosition = &Point(model, "Item", kItemPoint);
        controller.particlePosition = &Point(model, "Particles", kParticlePoint);
        controller.beltInventoryPosition = &Point(model, "Belt", {0.0f, 0.9f, -0.2f});
        return controller;
    }

    // Both models are made whichever one Init is later asked for. The person is returned before
    // Init, so a test can still change its fields.
    TestPeople& MakePerson(const char* name, glm::vec3 position = {0.0f, 0.0f, 0.0f}) {
        engine::GameObject& root = scene.CreateObject(name);
        root.GetTransform().SetPosition(position);
        TestPeople& person = root.AddComponent<TestPeople>();
        person.maleAnimationController = &MakeModel(root, "Male");
        person.femaleAnimationController = &MakeModel(root, "Female");
        return person;
    }

    TestPeople& InitedPerson(const char* name, glm::vec3 position = {0.0f, 0.0f, 0.0f},
                             bool isMale = true) {
        TestPeople& person = MakePerson(name, position);
        person.Init(isMale);
        return person;
    }

    // This helper and the two below dereference the controller without a check, so the person must
    // already have one.
    static engine::Animator& PersonAnimator(const BasePeople& person) {
        return *person.GetAnimationController()->animator;
    }
    static engine::Transform& ItemPoint(const BasePeople& person) {
        return *person.GetAnimationController()->ItemPosition();
    }
    static engine::Transform& ParticlePoint(const BasePeople& person) {
        return *person.GetAnimationController()->ParticlePosition();
    }

private:
    // The position is local to the model, so the point moves and turns with the person.
    engine::Transform& Point(engine::GameObject& model, const char* name, glm::vec3 local) {
        engine::Transform& point = scene.CreateObject(name, &model.GetTransform()).GetTransform();
        point.SetLocalPosition(local);
        return point;
    }
};

}  // namespace people_test
