#pragma once

#include <glm/vec3.hpp>
#include <span>

#include "engine/physics/PhysicsBody.h"

namespace engine {

// Moves an upright capsule among a fixed set of obstacles: sweeps that stop a skin short
// of the first obstacle met, collide-and-slide along what it meets, and depenetration.
// Built for one SimpleMove call on the obstacles gathered for it; positions are the
// object's, the capsule hangs at a fixed offset from them.
class CapsuleSlider {
public:
    struct Capsule {
        float radius = 0.3f;       // metres, > 0
        float halfSegment = 0.6f;  // metres from the middle to each end ball's centre, >= 0
        glm::vec3 offset{0.0f, 0.9f, 0.0f};  // metres from the position to the middle
    };
    struct Hit {
        bool hit = false;       // whether anything was met; if not, the rest is left as is
        float fraction = 1.0f;  // 0..1 of the motion made before stopping
        glm::vec3 normal{0.0f, 1.0f, 0.0f};         // unit, from the obstacle toward us
        glm::vec3 surfaceNormal{0.0f, 1.0f, 0.0f};  // see Shape::Contact
        glm::vec3 point{0.0f};                      // on the obstacle, world space
    };
    struct Slide {
        bool blockedByWall = false;  // met a surface too steep to walk on
    };

    // skinWidth: metres, >= 0; groundNormalY: the cosine of the steepest walkable slope.
    CapsuleSlider(const Capsule& capsule, float skinWidth, float groundNormalY,
                  std::span<const PhysicsBody* const> obstacles);

    // The first obstacle the capsule meets moving from position by motion.
    Hit Sweep(glm::vec3 position, glm::vec3 motion) const;
    // Moves position by motion, sliding along every surface met. Walls (too steep to walk)
    // take their part out of velocity; with keepHeight their normals are laid flat first,
    // so that walls neither lift nor sink a body walking on the ground.
    Slide Move(glm::vec3& position, glm::vec3 motion, bool keepHeight, glm::vec3& velocity) const;
    // Pushes position out of the obstacles it overlaps; false if some overlap remains.
    bool Depenetrate(glm::vec3& position) const;
    bool Overlaps(glm::vec3 position) const;
    bool IsWalkable(glm::vec3 normal) const { return normal.y >= _groundNormalY; }
    // Whether the hit can be stood on by feet at feetHeight (metres): walkable where the
    // capsule touches it, or the rim of a walkable top no more than stepHeight above the
    // feet (so a body may stand on an edge, but not hang from one).
    bool IsGround(const Hit& hit, float feetHeight, float stepHeight) const;
    float FeetHeight(glm::vec3 position) const;

private:
    Shape::Contact ContactAt(const PhysicsBody& obstacle, glm::vec3 position) const;
    // The capsule's bounds with the object at position.
    Aabb BoundsAt(glm::vec3 position) const;

    Capsule _capsule;
    float _skin;
    float _groundNormalY;
    std::span<const PhysicsBody* const> _obstacles;
};

}  // namespace engine
