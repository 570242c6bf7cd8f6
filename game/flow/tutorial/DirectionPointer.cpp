/*
 * Turns the guide arrow toward its target with one routine per target: SetTarget replaces the
 * routine, and the routine calls Aim once a frame until the target's object is gone. The handle to
 * that object decides whether the raw transform pointer may still be used, so the two are set and
 * cleared together.
 */
#include "game/flow/tutorial/DirectionPointer.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"

void DirectionPointer::SetTarget(engine::Transform* target) {
    // The old routine stops before the target changes, so two never aim at once.
    StopRoutine(*_targetRoutine);
    ShowVisual(target != nullptr);
    _target = target;
    _targetObject = target != nullptr ? target->GetGameObject().GetHandle()
                                      : engine::Handle<engine::GameObject>();
    if (target != nullptr) {
        _targetRoutine = StartRoutine(TargetRoutine());
    }
}

engine::Transform* DirectionPointer::Target() const {
    return *_targetObject ? *_target : nullptr;
}

void DirectionPointer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(visual);
}

engine::Routine DirectionPointer::TargetRoutine() {
    while (Aim()) {
        co_await engine::NextFrame();
    }
    // The target went away under the arrow: nothing is left to point at.
    ShowVisual(false);
    _target = nullptr;
    _targetObject = engine::Handle<engine::GameObject>();
}

bool DirectionPointer::Aim() {
    engine::GameObject* targetObject = _targetObject->Get();
    if (targetObject == nullptr || targetObject->IsDestroyPending()) {
        return false;
    }
    const glm::vec3 own = GetTransform().GetPosition();
    const glm::vec3 target = (*_target)->GetPosition();
    if (visual != nullptr) {
        // Only the heading follows the target: the arrow stays level at its own height.
        visual->LookAt({target.x, own.y, target.z}, {0.0f, 1.0f, 0.0f});
    }
    // Height is left out: from (0, 5, 0) to (1, 0, 1) this gives about 1.41, which is near, though
    // the full distance is about 5.2.
    const float distance = glm::distance(glm::vec2(own.x, own.z), glm::vec2(target.x, target.z));
    const bool near = distance <= kNearDistance;
    ShowVisual(!near);
    // Hiding the marker does not end the aiming: its position is still read next frame, which is
    // how it can come back.
    targetObject->SetActive(!near);
    return true;
}

void DirectionPointer::ShowVisual(bool show) const {
    if (visual != nullptr) {
        visual->GetGameObject().SetActive(show);
    }
}
