#pragma once

#include <glm/vec3.hpp>

#include "engine/object/Cloneable.h"
#include "engine/physics/Collider.h"

namespace engine {

// A ball; a non-uniform scale grows it by its largest axis so it stays round.
class SphereCollider final : public Cloneable<SphereCollider, Collider> {
public:
    glm::vec3 center{0.0f};  // metres, in the object's local space (scaled with it)
    float radius = 0.5f;     // metres before scaling, >= 0

    ShapeSettings GetShapeSettings() const override {
        return {center.x, center.y, center.z, radius, 0.0f, 0.0f};
    }
    Shape ComputeWorldShape() const override;
};

}  // namespace engine
