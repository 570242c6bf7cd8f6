#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// A shape whose own axis is this close to world up (the cosine of the angle between them)
// counts as standing upright.
inline constexpr float kUprightCosine = 0.9999f;

// What a navigation mesh is built from, in world metres: solid boxes, solid upright
// cylinders and loose triangles. Solids block the space they fill and their tops can be
// walked on; a floor is just a box whose top is the walkable surface.
class NavGeometry {
public:
    struct Box {
        glm::vec3 center{0.0f};                      // metres, world space
        glm::vec3 halfExtents{0.5f};                 // metres along the box's own axes, >= 0
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // unit quaternion, any orientation
        bool operator==(const Box&) const = default;
    };
    struct Cylinder {
        glm::vec3 center{0.0f};   // metres, world space, halfway up the axis
        float radius = 0.5f;      // metres, >= 0
        float halfHeight = 0.5f;  // metres along world y, >= 0
        bool operator==(const Cylinder&) const = default;
    };

    void AddBox(glm::vec3 center, glm::vec3 halfExtents,
                glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // An upright cylinder (its axis along world y).
    void AddCylinder(glm::vec3 center, float radius, float halfHeight);
    // One face; it faces up (and can be walked on) when (b - a) x (c - a) points up.
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void Clear();

    bool IsEmpty() const;
    // The world bounds of everything added; both zero when empty.
    glm::vec3 BoundsMin() const { return _min; }
    glm::vec3 BoundsMax() const { return _max; }

    const std::vector<Box>& Boxes() const { return _boxes; }
    const std::vector<Cylinder>& Cylinders() const { return _cylinders; }
    // Three vertices per triangle, in the order they were added.
    const std::vector<glm::vec3>& TriangleVertices() const { return _triangleVertices; }

    // The same shapes in the same order: a mesh built from one is the mesh of the other.
    bool operator==(const NavGeometry&) const = default;

private:
    void Include(glm::vec3 min, glm::vec3 max);

    std::vector<Box> _boxes;
    std::vector<Cylinder> _cylinders;
    std::vector<glm::vec3> _triangleVertices;
    glm::vec3 _min{0.0f};
    glm::vec3 _max{0.0f};
};

}  // namespace engine
