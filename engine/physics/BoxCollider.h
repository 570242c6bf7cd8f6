#pragma once

#include <glm/vec3.hpp>

#include "engine/object/Cloneable.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box along the object's local axes; it turns with the object in any direction.
class BoxCollider final : public Cloneable<BoxCollider, Collider> {
public:
    glm::vec3 center{0.0f};  // metres, in the object's local space (scaled with it)
    glm::vec3 size{1.0f};    // metres along the local x, y and z axes before scaling, >= 0

    ShapeSettings GetShapeSettings() const override {
        return {center.x, center.y, center.z, size.x, size.y, size.z};
    }
    Shape ComputeWorldShape() const override;
};

}  // namespace engine
