#pragma once

#include <glm/vec3.hpp>

#include "engine/object/Cloneable.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the object's local Y axis: a cylinder with half-ball ends, `height` from
// tip to tip. The local y scale stretches its height, the larger of the x and z scales its
// radius. A height below twice the radius makes a ball.
class CapsuleCollider final : public Cloneable<CapsuleCollider, Collider> {
public:
    glm::vec3 center{0.0f};  // metres, in the object's local space (scaled with it)
    float radius = 0.5f;     // metres before scaling, >= 0
    float height = 2.0f;     // metres tip to tip before scaling, >= 0

    ShapeSettings GetShapeSettings() const override {
        return {center.x, center.y, center.z, radius, height, 0.0f};
    }
    Shape ComputeWorldShape() const override;
};

}  // namespace engine
