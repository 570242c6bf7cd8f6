#pragma once

#include <cstddef>

#include "engine/render/ShapeKind.h"

namespace frontend {

// The meshes the renderer keeps on the GPU: one per scene primitive, plus a coarser sphere
// for the small details it adds itself (eyes, hands, noses), where a full sphere would only
// cost vertices nobody sees.
enum class MeshKind : int {
    Box = 0,
    Sphere,
    Capsule,
    Cylinder,
    Cone,
    Plane,
    Bead,
};

inline constexpr std::size_t kMeshKindCount = 7;

inline constexpr MeshKind MeshFor(engine::ShapeKind shape) {
    switch (shape) {
        case engine::ShapeKind::Box:
            return MeshKind::Box;
        case engine::ShapeKind::Sphere:
            return MeshKind::Sphere;
        case engine::ShapeKind::Capsule:
            return MeshKind::Capsule;
        case engine::ShapeKind::Cylinder:
            return MeshKind::Cylinder;
        case engine::ShapeKind::Cone:
            return MeshKind::Cone;
        case engine::ShapeKind::Plane:
            return MeshKind::Plane;
    }
    return MeshKind::Box;
}

inline constexpr std::size_t MeshIndex(MeshKind mesh) {
    return static_cast<std::size_t>(mesh);
}

}  // namespace frontend
