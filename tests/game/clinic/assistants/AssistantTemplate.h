/*
 * Builds, in code, the bot that hiring tests hand to a zone as its prefab. Make creates a root
 * object, adds the movement components and the controller, and wires them by raw pointer; Model
 * and Point add the child objects below it. Everything goes into the scene given to the
 * constructor, so the builder can be a short-lived local while the bot it returned stays in use,
 * as in HireTest::MakeZone.
 */
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/PathRequester.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics/CharacterMover.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/FaceController.h"
#include "game/clinic/assistants/AssistantController.h"

namespace assistant_test {

// The bot's template as the scene gives it: two person models (each with a face of 14
// blend shapes, an item point and a particle point), the NPC mover with its siblings and a
// cut, all in a template library that is only copied from.
class AssistantTemplate {
public:
    static constexpr int kFaceShapes = 14;
    static constexpr float kCutRadius = 0.6f;

    AssistantTemplate(engine::Scene& templates,
                      std::shared_ptr<const engine::AnimatorController> personController)
        : _templates(templates), _personController(std::move(personController)) {}

    // Nothing is cached: a second call builds a second, separate bot in the same scene, even under
    // the same name.
    AssistantController& Make(const char* name = "Assistant") {
        engine::GameObject& root = _templates.CreateObject(name);
        auto& mover = root.AddComponent<engine::CharacterMover>();
        auto& agent = root.AddComponent<engine::AvoidanceAgent>();
        auto& seeker = root.AddComponent<engine::PathRequester>();
        auto& module = root.AddComponent<Game::People::Module::PathfindingMoveModule>();
        // The module reaches its siblings only through these three pointers, which all lead to
        // components on the same root object.
        module.moveController = &mover;
        module.rVO_Controller = &agent;
        module.seeker = &seeker;
        module.speed = 1.0f;
        // The default 5 degrees per second would have every test wait half a minute for a
        // turn.
        module.endMoveRotationSpeed = 720.0f;
        module.logEvents = false;
        module.logProccess = false;
        auto& cut = root.AddComponent<engine::NavCut>();
        cut.radius = kCutRadius;
        AssistantController& bot = root.AddComponent<AssistantController>();
        // Both models hang under the one root, so moving the root carries them both.
        bot.maleAnimationController = &Model(root, "Male");
        bot.femaleAnimationController = &Model(root, "Female");
        bot.moveModule = &module;
        bot.navMeshCut = &cut;
        bot.botSpeed = {3.0f};
        bot.botActionSpeed = {1.0f};
        return bot;
    }

private:
    // Builds one person model as a child of the given root: the face is a child of the model, and
    // the returned controller points at the animator, the face and both points.
    AnimationController& Model(engine::GameObject& person, const char* name) {
        engine::GameObject& model = _templates.CreateObject(name, &person.GetTransform());
        // The shared pointer is passed without a move, so it is still set for the second model and
        // for later Make calls.
        auto& animator = model.AddComponent<engine::Animator>(_personController);
        engine::GameObject& face = _templates.CreateObject("Face", &model.GetTransform());
        auto& mesh = face.AddComponent<engine::BlendShapeMesh>(kFaceShapes);
        auto& faceController = face.AddComponent<FaceController>();
        faceController.renderer = &mesh;
        auto& controller = model.AddComponent<AnimationController>();
        controller.animator = &animator;
        controller.faceController = &faceController;
        controller.itemPosition = &Point(model, "Item", {0.0f, 1.0f, 0.4f});
        controller.particlePosition = &Point(model, "Particles", {0.0f, 2.2f, 0.0f});
        return controller;
    }

    engine::Transform& Point(engine::GameObject& model, const char* name, glm::vec3 local) {
        engine::Transform& point =
            _templates.CreateObject(name, &model.GetTransform()).GetTransform();
        // The offset is relative to the model, so the point follows it: Item sits 1.0 up and 0.4
        // along the model's z.
        point.SetLocalPosition(local);
        return point;
    }

    // Held by reference, so the scene must outlive this builder.
    engine::Scene& _templates;
    std::shared_ptr<const engine::AnimatorController> _personController;
};

}  // namespace assistant_test
