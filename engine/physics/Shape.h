#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

// A collider's volume in world space. Every shape is a core grown by a radius: a box is
// a box core with radius 0, a sphere a point with a radius, a capsule a segment with one.
// Boxes and capsules may face any way; the queries below are exact for every pairing.
class Shape {
public:
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };

    // What separates a capsule from this shape.
    struct Contact {
        // Unit direction from this shape toward the capsule: moving the capsule along it
        // opens the gap fastest.
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        // The outward normal of this shape's own surface where the capsule touches it. At a
        // box's edge or corner, where faces meet, it is the most upward of them, so that a
        // capsule resting on the rim of a box is known to rest on its top; otherwise it
        // equals normal.
        glm::vec3 surfaceNormal{0.0f, 1.0f, 0.0f};
        // The point of this shape's surface nearest the capsule, world space (for overlaps
        // deeper than the capsule's core, a point on the face it is pushed out through).
        glm::vec3 point{0.0f};
        // Metres between the two surfaces; negative when they overlap, and then moving the
        // capsule by -gap along normal frees it.
        float gap = 0.0f;
    };

    // rotation: unit quaternion of the box's local axes; halfExtents: metres, >= 0.
    static Shape Box(glm::vec3 center, glm::quat rotation, glm::vec3 halfExtents);
    // radius: metres, >= 0.
    static Shape Sphere(glm::vec3 center, float radius);
    // The segment a-b grown by radius (metres, >= 0); a == b makes a sphere of it.
    static Shape Capsule(glm::vec3 a, glm::vec3 b, float radius);

    Kind GetKind() const { return _kind; }
    Aabb Bounds() const;
    // Touching counts as overlapping.
    bool Overlaps(const Shape& other) const;
    // The separation of the capsule (segment a-b grown by radius) from this shape.
    Contact ContactWithCapsule(glm::vec3 a, glm::vec3 b, float radius) const;

private:
    Shape(Kind kind, glm::vec3 center, glm::mat3 axes, glm::vec3 halfExtents, glm::vec3 a,
          glm::vec3 b, float radius);

    bool BoxOverlapsBox(const Shape& other) const;
    // Squared distance from the segment p-q to the box core.
    float BoxDistanceSquared(glm::vec3 p, glm::vec3 q) const;
    Contact BoxContact(glm::vec3 a, glm::vec3 b, float radius) const;
    Contact RoundContact(glm::vec3 a, glm::vec3 b, float radius) const;

    Kind _kind;
    glm::vec3 _center;       // box centre (rounded shapes: unused)
    glm::mat3 _axes;         // box: world directions of its local axes, unit columns
    glm::vec3 _halfExtents;  // box: metres along each of its axes
    glm::vec3 _a;            // rounded shapes: the core segment (a == b for a sphere)
    glm::vec3 _b;
    float _radius;  // rounded shapes: metres around the core
};

}  // namespace engine
