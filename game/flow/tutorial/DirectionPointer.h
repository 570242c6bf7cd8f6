#pragma once

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

// The tutorial's guide arrow in the world. It stands where the scene puts the component
// (with the player) and, while it has a target, turns in the horizontal plane toward it
// every frame. Within kNearDistance of the target (measured on the ground) the arrow and
// the target's own marker object both hide, and they come back once the player walks
// away. The tutorial runner sets and clears the target per step.
class DirectionPointer final : public engine::Cloneable<DirectionPointer> {
public:
    // Units on the ground (x and z) within which the target counts as reached.
    static constexpr float kNearDistance = 2.0f;

    // Aims at the target, or with null stops aiming and hides the arrow at once. A target
    // destroyed while aimed at ends the aiming and hides the arrow.
    void SetTarget(engine::Transform* target);
    // What the arrow aims at; null while idle (or once that object is gone).
    engine::Transform* Target() const;

    void RemapReferences(const engine::CloneMap& map) override;

    // The arrow's model, a child of the component's object (non-owning, must be set): it
    // is shown only while aiming and far, and hiding the component's own object would stop
    // the aiming.
    engine::Transform* visual = nullptr;

private:
    engine::Routine TargetRoutine();
    // One frame of aiming; false once the target is gone.
    bool Aim();
    void ShowVisual(bool show) const;

    // Run-time state: a copy starts idle.
    engine::NotCloned<engine::RoutineHandle> _targetRoutine;
    engine::NotCloned<engine::Transform*> _target;
    engine::NotCloned<engine::Handle<engine::GameObject>> _targetObject;
};
