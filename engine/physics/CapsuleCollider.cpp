/*
 * Builds the world capsule as a segment between its ball centres plus a radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/object/Transform.h"

namespace engine {

Shape CapsuleCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.GetLossyScale());
    const float worldRadius = radius * std::max(scale.x, scale.z);
    // Height 2 and radius 0.5 unscaled give 1 - 0.5 = 0.5; shorter capsules clamp to 0, so both
    // ends meet.
    const float halfSegment = std::max(0.5f * height * scale.y - worldRadius, 0.0f);
    const glm::vec3 middle = transform.TransformPoint(center);
    const glm::vec3 axis = transform.GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return Shape::Capsule(middle - axis * halfSegment, middle + axis * halfSegment, worldRadius);
}

}  // namespace engine
