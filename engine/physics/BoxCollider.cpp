/*
 * Places the box in the world; absolute values keep half extents positive, so size 2 under scale
 * -3 gives 3.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/object/Transform.h"

namespace engine {

Shape BoxCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    return Shape::Box(transform.TransformPoint(center), transform.GetRotation(),
                      glm::abs(size * transform.GetLossyScale()) * 0.5f);
}

}  // namespace engine
