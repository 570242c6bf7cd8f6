#pragma once

#include <array>
#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/Cloneable.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Shape.h"

namespace engine {

class PhysicsWorld;

// A volume on a game object that takes part in the scene's physics while the component is
// enabled and its object active: it joins the scene's PhysicsWorld in OnEnable and leaves
// it in OnDisable. Its tag is its object's tag (GetGameObject().CompareTag).
//
// A collider is static unless its own object has a CharacterMover or it is kinematic (a
// collider on a child of a moving object is static unless marked kinematic, so mark what
// people carry kinematic, or it shoves other people aside as a wall would). Trigger
// reports need a trigger and a moving body in the pair; character movers collide only with
// static non-trigger colliders.
//
// World volume: the settings are in the object's local space and follow its world
// position, rotation (any, not only about Y) and lossy scale (exact unless a rotated
// parent is scaled unevenly). The world reads every collider at each physics step and
// whenever the static set changes, so settings may be set right after AddComponent; a
// static collider moved by code between two steps is seen by character movers from the
// next step on.
class Collider : public Behaviour {
public:
    // A trigger reports enter and exit instead of blocking character movers.
    bool isTrigger = false;
    // Moved by code or tweens rather than by a CharacterMover: such a collider counts as a
    // moving body for trigger reports and is not an obstacle for character movers.
    bool kinematic = false;

    // The settings ComputeWorldShape reads besides the transform, so that the world can
    // tell when a volume must be worked out again; unused entries are 0.
    using ShapeSettings = std::array<float, 6>;
    virtual ShapeSettings GetShapeSettings() const = 0;

    // The volume in world space, from the transform as it is now.
    virtual Shape ComputeWorldShape() const = 0;
    Aabb GetBounds() const { return ComputeWorldShape().Bounds(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    NotCloned<PhysicsWorld*> _world;
    // The world's number for this collider while it is a member, 0 otherwise. Numbers are
    // never reused, so a collider that rejoins is a new member.
    NotCloned<std::uint32_t> _bodyId;
};

}  // namespace engine
