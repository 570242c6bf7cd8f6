#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The plane an avoidance agent moves in. XZ is the ground of a 3D scene (y up); XY is the
// screen plane of a side-on or 2D scene (z towards the viewer).
enum class MovementPlane { XZ, XY };

// A 3D vector seen in the plane: (x, z) for XZ, (x, y) for XY.
inline glm::vec2 ToPlane(MovementPlane plane, glm::vec3 v) {
    return plane == MovementPlane::XZ ? glm::vec2(v.x, v.z) : glm::vec2(v.x, v.y);
}

// The coordinate the plane ignores: y for XZ, z for XY.
inline float PlaneElevation(MovementPlane plane, glm::vec3 v) {
    return plane == MovementPlane::XZ ? v.y : v.z;
}

// A plane vector lifted back to 3D at the given elevation; the inverse of ToPlane and
// PlaneElevation.
inline glm::vec3 FromPlane(MovementPlane plane, glm::vec2 v, float elevation) {
    return plane == MovementPlane::XZ ? glm::vec3(v.x, elevation, v.y)
                                      : glm::vec3(v.x, v.y, elevation);
}

}  // namespace engine
