#include "game/clinic/stations/EatObjects.h"

#include <glm/vec3.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"

void EatObjects::Init(const std::vector<engine::Transform*>& eatObjects, bool hasFood) {
    Kill();
    _objects.clear();
    for (engine::Transform* food : eatObjects) {
        if (food == nullptr) {
            continue;
        }
        _objects.push_back(food->GetGameObject().GetHandle());
        food->SetLocalScale(glm::vec3(hasFood ? 1.0f : 0.0f));
    }
}

void EatObjects::Grow() {
    ScaleTo(1.0f, kGrowSeconds, true);
}

void EatObjects::Shrink() {
    ScaleTo(0.0f, kShrinkSeconds, false);
}

void EatObjects::Kill() {
    for (engine::TweenHandle& tween : _tweens) {
        tween.Kill();
    }
    _tweens.clear();
}

void EatObjects::ScaleTo(float size, float seconds, bool bounce) {
    // A grow that catches a shrink under way (or the other way round) takes over from where
    // the food is, rather than two tweens fighting over one scale.
    Kill();
    for (const engine::Handle<engine::GameObject>& object : _objects) {
        engine::GameObject* food = object.Get();
        if (food == nullptr) {
            continue;
        }
        engine::TweenHandle tween =
            food->GetScene()
                .GetModule<engine::TweenManager>()
                .Scale(food->GetTransform(), glm::vec3(size), seconds)
                .SetEase(bounce ? engine::Ease::OutBounce : engine::Ease::Linear);
        _tweens.push_back(tween);
    }
}
