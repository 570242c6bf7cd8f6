/*
 * Builds the world sphere from the transform; taking absolute scales first means a mirrored scale
 * of (-2, 1, 1) still doubles the radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/object/Transform.h"

namespace engine {

Shape SphereCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.GetLossyScale());
    return Shape::Sphere(transform.TransformPoint(center),
                         radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
