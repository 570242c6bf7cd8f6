#pragma once

namespace engine {

// The low-poly primitives the renderer draws objects with.
enum class ShapeKind : int {
    Box = 0,
    Sphere = 1,
    Capsule = 2,
    Cylinder = 3,
    Cone = 4,
    Plane = 5,  // a flat quad on the object's local XZ plane (floors, rugs, labels' backs)
};

}  // namespace engine
