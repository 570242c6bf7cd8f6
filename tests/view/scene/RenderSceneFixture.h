/*
 * Gives the scene tests a scene made in code and a collector to turn it into a DrawList. Shape is
 * the building block; MakePerson assembles a complete person from it, and SetPersonState drives
 * that person's animator. A test builds objects, runs frames where time matters, calls Collect and
 * then reads the list. The sizes, positions and colours used here are also how tests recognise
 * items in that list, so changing one can break tests elsewhere.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/object/Scene.h"
#include "engine/render/ShapeLook.h"
#include "game/actors/animals/AnimalAnimationController.h"
#include "game/actors/people/AnimationController.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ShippedAssets.h"
#include "view/clinic/ClinicScenePresenter.h"
#include "view/scene/DrawList.h"
#include "view/scene/SceneCollector.h"

namespace render_test {

using testing_support::RepositoryRoot;

using testing_support::LoadController;

// A scene built in code, collected the way the renderer collects it.
class RenderSceneFixture : public testing_support::SceneFixture {
protected:
    // The clinic's presenter, as the game runs with it.
    const frontend::ClinicScenePresenter presenter{};
    // The collector is handed the presenter's address, so presenter has to be declared above it:
    // members are built in order of declaration and destroyed in reverse.
    frontend::SceneCollector collector = WithPresenter(presenter);
    frontend::DrawList list;
    frontend::ViewInfo view;  // at the origin looking along +Z; no culling

    // Static, since it runs while the fixture's members are still being initialised and needs none
    // of them.
    static frontend::SceneCollector WithPresenter(const frontend::ScenePresenter& cast) {
        frontend::SceneCollector made;
        made.SetPresenter(&cast);
        return made;
    }

    // Refills the same list from the current scene. Tests call it again after a change and expect
    // only the new result, so pointers to items should not be kept across calls.
    void Collect() { collector.Collect(scene, view, list); }

    // The position is local to the parent, and therefore a world position when the parent is null.
    // The object is returned so that the caller can add components or switch off its shadow.
    engine::GameObject& Shape(const std::string& name, engine::Transform* parent,
                              engine::ShapeKind kind, glm::vec3 size, glm::vec3 position,
                              glm::vec4 colour = {0.8f, 0.8f, 0.8f, 1.0f}) {
        engine::GameObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        auto& look = object.AddComponent<engine::ShapeLook>();
        look.shape = kind;
        look.size = size;
        look.colour = colour;
        return object;
    }

    // A person's model laid out as the templates lay it out: legs, body, two arms and a
    // head with a face mesh, painted eyes and hair; the state machine is the shipped one.
    struct Person {
        engine::GameObject* root = nullptr;
        engine::GameObject* model = nullptr;
        engine::Animator* animator = nullptr;
        engine::BlendShapeMesh* face = nullptr;
    };

    // Loaded once per fixture and shared by the animators of the people made in a test.
    std::shared_ptr<const engine::AnimatorController> personController =
        LoadController("person.json");
    std::shared_ptr<const engine::AnimatorController> petController = LoadController("pet.json");

    // The default place is 10 units ahead of the eye, and the tests that look for facial parts use
    // limits such as z > 10.12 that depend on it.
    Person MakePerson(const std::string& name, glm::vec3 position = {0.0f, 0.0f, 10.0f}) {
        Person person;
        person.root = &scene.CreateObject(name);
        person.root->GetTransform().SetPosition(position);
        person.model = &scene.CreateObject(name + "-male", &person.root->GetTransform());
        engine::Transform* model = &person.model->GetTransform();
        person.animator = &person.model->AddComponent<engine::Animator>(personController);
        auto& controller = person.model->AddComponent<AnimationController>();
        // The link is set by hand because the person is put together in code rather than loaded
        // with its references.
        controller.animator = person.animator;
        const glm::vec4 clothes{0.3f, 0.55f, 0.85f, 1.0f};
        Shape(name + "-male-legs", model, engine::ShapeKind::Box, {0.38f, 0.55f, 0.24f},
              {0.0f, 0.28f, 0.0f}, {0.25f, 0.27f, 0.35f, 1.0f});
        // The body's lower end is at 0.98 - 0.425 = 0.555, exactly the top of the legs at 0.28 +
        // 0.275, so the figure has no gap at the waist.
        Shape(name + "-male-body", model, engine::ShapeKind::Capsule, {0.5f, 0.85f, 0.5f},
              {0.0f, 0.98f, 0.0f}, clothes);
        // The sleeves share the body's colour; their width of 0.14 against 0.5 is what tells them
        // from it.
        Shape(name + "-male-arm-l", model, engine::ShapeKind::Capsule, {0.14f, 0.6f, 0.14f},
              {-0.3f, 1.0f, 0.05f}, clothes);
        Shape(name + "-male-arm-r", model, engine::ShapeKind::Capsule, {0.14f, 0.6f, 0.14f},
              {0.3f, 1.0f, 0.05f}, clothes);
        engine::GameObject& head =
            Shape(name + "-male-head", model, engine::ShapeKind::Sphere, glm::vec3(0.38f),
                  {0.0f, 1.6f, 0.0f}, {0.98f, 0.84f, 0.71f, 1.0f});
        // Has room for 14 shapes, indices 0 to 13, which covers the 8 and 9 that the face test
        // sets.
        person.face = &head.AddComponent<engine::BlendShapeMesh>(14);
        // Placed relative to the head: the front of the box reaches z 0.19, which is the sphere's
        // radius.
        Shape(name + "-male-eyes", &head.GetTransform(), engine::ShapeKind::Box,
              {0.22f, 0.05f, 0.02f}, {0.0f, 0.04f, 0.18f}, {0.1f, 0.1f, 0.12f, 1.0f})
            .GetComponent<engine::ShapeLook>()
            ->castShadow = false;
        Shape(name + "-male-hair", &head.GetTransform(), engine::ShapeKind::Box,
              {0.4f, 0.12f, 0.4f}, {0.0f, 0.16f, -0.02f}, {0.3f, 0.2f, 0.12f, 1.0f});
        return person;
    }

    // Sets the person's state machine as the game's AnimationController does, and lets it
    // take the transition.
    void SetPersonState(const Person& person, bool walk, bool pet, bool working = false,
                        int workId = -1) {
        person.animator->SetBool("walk", walk);
        person.animator->SetBool("pet", pet);
        person.animator->SetBool("working", working);
        person.animator->SetInteger("workId", workId);
        // Set after the parameters, so that the transition taken in the next frame sees the new
        // values together.
        person.animator->SetTrigger("changeState");
        Frames(1);
    }

    // The items of the list whose model translation is within `reach` of a point.
    std::size_t ItemsNear(const std::vector<frontend::DrawItem>& items, glm::vec3 point,
                          float reach) const {
        std::size_t n = 0;
        for (const auto& item : items) {
            // Measures to the item's origin and ignores its size, so a large shape that merely
            // overlaps the point is not counted.
            n += glm::length(glm::vec3(item.model[3]) - point) <= reach ? 1u : 0u;
        }
        return n;
    }
};

}  // namespace render_test
