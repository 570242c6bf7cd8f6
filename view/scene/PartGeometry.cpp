/*
 * Builds the matrices that place and pose parts, and measures a shape through them. BoundsInParent
 * and AlongAxis both start from DrawnSize, so they agree with the size that is drawn.
 */
#include "view/scene/PartGeometry.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Transform.h"
#include "engine/render/ShapeLook.h"

namespace frontend {

glm::mat4 LocalMatrix(const engine::Transform& transform) {
    // Applied to a point from right to left: scale, then rotation, then translation.
    return glm::scale(glm::translate(glm::mat4(1.0f), transform.GetLocalPosition()) *
                          glm::mat4_cast(transform.GetLocalRotation()),
                      transform.GetLocalScale());
}

glm::mat4 Translation(glm::vec3 offset) {
    return glm::translate(glm::mat4(1.0f), offset);
}

glm::mat4 RotateAbout(glm::vec3 pivot, glm::vec3 axis, float degrees) {
    return glm::translate(glm::rotate(Translation(pivot), glm::radians(degrees), axis), -pivot);
}

glm::mat4 ScaleAbout(glm::vec3 pivot, glm::vec3 scale) {
    // The pivot moves to the origin, the scale applies, and the pivot moves back. With pivot y 1
    // and scale 2, a point at y 1.5 lands at 2.
    return glm::translate(glm::scale(Translation(pivot), scale), -pivot);
}

glm::vec3 DrawnSize(const engine::ShapeLook& shape) {
    const glm::vec3 size = glm::max(shape.size, glm::vec3(0.0f));
    switch (shape.shape) {
        case engine::ShapeKind::Sphere:
            return glm::vec3(size.x);
        case engine::ShapeKind::Plane:
            return {size.x, 0.0f, size.z};
        default:
            return size;
    }
}

PartBounds BoundsInParent(const glm::mat4& local, const engine::ShapeLook& shape) {
    PartBounds bounds;
    bounds.centre = glm::vec3(local * glm::vec4(shape.offset, 1.0f));
    const glm::vec3 half = DrawnSize(shape) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values add up each local axis's reach, so the box encloses the shape's own box
        // at any rotation: halves of 1 and 1 turned 45 degrees about Z reach about 1.41.
        bounds.half[axis] = std::abs(local[0][axis]) * half.x + std::abs(local[1][axis]) * half.y +
                            std::abs(local[2][axis]) * half.z;
    }
    return bounds;
}

glm::vec3 AlongAxis(const glm::mat4& local, const engine::ShapeLook& shape, float share) {
    const glm::vec3 point = shape.offset + glm::vec3(0.0f, share * 0.5f * DrawnSize(shape).y, 0.0f);
    return glm::vec3(local * glm::vec4(point, 1.0f));
}

}  // namespace frontend
