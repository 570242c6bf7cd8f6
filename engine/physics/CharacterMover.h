#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SimpleMoveParams.h"

namespace engine {

class PhysicsWorld;

// A kinematic character: an upright capsule that moves only when SimpleMove is called.
// Each call steers the velocity toward the desired one, adds gravity while airborne, and
// moves the object one time step, sliding along the static colliders it meets (never
// ending a call inside one) and snapping to the ground below; asked to (stopAtLedges), it
// stops at an edge it would fall from instead of walking off.
//
// It collides only with static non-trigger colliders: not with other movers, triggers,
// kinematic colliders (local avoidance keeps people apart) or colliders on its own object
// and below it (what it carries). The object it is on is a moving body, so the colliders
// on that object report trigger overlaps; the mover itself is not a collider.
//
// The capsule stays upright and unscaled whatever the object's rotation and scale, so a
// character turning or squashed by an effect never tilts its collision.
class CharacterMover final : public Cloneable<CharacterMover> {
public:
    float radius = 0.3f;                 // metres, > 0
    float height = 1.8f;                 // metres tip to tip, >= 2 * radius (less: a ball)
    glm::vec3 center{0.0f, 0.9f, 0.0f};  // metres from the object's position, world axes
    float skinWidth = 0.01f;             // metres kept clear of obstacles, 0..radius/2
    float stepOffset = 0.3f;             // metres, the highest ledge walked onto, 0..height
    float slopeLimit = 45.0f;            // degrees, the steepest walkable ground, 0..90
    // Metres below the feet within which ground still holds the mover (it snaps down to
    // it, so it follows slopes and small drops), >= 0.
    float groundProbeDistance = 0.1f;

    // Moves one time step; see the velocity model in CharacterMover.cpp. Does nothing while
    // the mover is disabled or its object inactive.
    void SimpleMove(const SimpleMoveParams& params);
    // Whether the latest move ended standing on walkable ground.
    bool IsGrounded() const { return *_grounded; }
    // m/s after the latest move: what steering and gravity asked for, less what walls
    // took; zero downward speed while grounded.
    glm::vec3 GetVelocity() const { return *_velocity; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    // One static obstacle as a call met it: the shape a body holds is made from exactly
    // these, so equal keys mean an equal shape.
    struct ObstacleKey {
        std::uint32_t id = 0;
        std::uint64_t poseStamp = 0;
        std::array<float, 6> shapeSettings{};
        bool operator==(const ObstacleKey& other) const = default;
    };
    // Everything a call's outcome is made from, besides the code: the same inputs always
    // give the same outcome. A call that changed nothing (a person standing on the floor,
    // asked for no velocity) is a fixed point: the next call with the same inputs would
    // change nothing either, and is skipped. Idle people are most of a busy clinic's. While
    // the world's static set has not changed either, the obstacles are not even gathered
    // again: a resting person costs a comparison of its inputs.
    struct CallKey {
        SimpleMoveParams params;
        float deltaTime = 0.0f;
        std::array<float, 9> settings{};  // the public fields above
        glm::vec3 localPosition{0.0f};
        glm::vec3 velocity{0.0f};
        bool grounded = false;
        std::uint64_t parentPoseStamp = 0;
        bool operator==(const CallKey& other) const = default;
    };
    struct Rest {
        bool valid = false;  // the latest call was a fixed point with these inputs
        CallKey key;
        std::vector<ObstacleKey> obstacles;
        std::uint64_t staticVersion = 0;  // the world's static set the obstacles came from
    };

    std::array<float, 9> Settings() const;
    void KeyObstacles(std::vector<ObstacleKey>& out) const;

    NotCloned<PhysicsWorld*> _world;
    NotCloned<glm::vec3> _velocity;
    NotCloned<bool> _grounded;
    NotCloned<std::vector<const PhysicsBody*>> _obstacles;
    NotCloned<Rest> _rest;
    NotCloned<std::vector<ObstacleKey>> _obstacleKeys;  // this call's, reused
};

}  // namespace engine
