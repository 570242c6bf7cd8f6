/*
 * Collects the shapes a mesh is built from and grows one world bounding box as they arrive, so the
 * bounds are ready without a pass over the shapes.
 */
#include "engine/nav/NavGeometry.h"

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

void NavGeometry::AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation) {
    const Box box{center, glm::max(halfExtents, glm::vec3(0.0f)), glm::normalize(rotation)};
    // The world extent of a turned box is its half extents through the absolute axes.
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    // Half extents of 2 along x and 1 along z, turned 90 degrees about y, reach 1 along x and 2
    // along z.
    const glm::vec3 reach = glm::abs(axes[0]) * box.halfExtents.x +
                            glm::abs(axes[1]) * box.halfExtents.y +
                            glm::abs(axes[2]) * box.halfExtents.z;
    // Must come before the push: Include knows the first shape by the lists still being empty.
    Include(center - reach, center + reach);
    _boxes.push_back(box);
}

void NavGeometry::AddCylinder(glm::vec3 center, float radius, float halfHeight) {
    const Cylinder cylinder{center, glm::max(radius, 0.0f), glm::max(halfHeight, 0.0f)};
    const glm::vec3 reach(cylinder.radius, cylinder.halfHeight, cylinder.radius);
    Include(center - reach, center + reach);
    _cylinders.push_back(cylinder);
}

void NavGeometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    Include(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)));
    _triangleVertices.insert(_triangleVertices.end(), {a, b, c});
}

void NavGeometry::Clear() {
    _boxes.clear();
    _cylinders.clear();
    _triangleVertices.clear();
    _min = glm::vec3(0.0f);
    _max = glm::vec3(0.0f);
}

bool NavGeometry::IsEmpty() const {
    return _boxes.empty() && _cylinders.empty() && _triangleVertices.empty();
}

void NavGeometry::Include(glm::vec3 min, glm::vec3 max) {
    // Without this, a lone box at x 10..12 would report bounds of 0..12.
    if (IsEmpty()) {
        _min = min;
        _max = max;
        return;
    }
    _min = glm::min(_min, min);
    _max = glm::max(_max, max);
}

}  // namespace engine
