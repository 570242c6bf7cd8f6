#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class ShapeLook;
class Transform;
}  // namespace engine

namespace frontend {

// The matrix arithmetic of posing a model's parts: where a part's shape sits in its
// parent's frame, and turns and scales about a point in it.

inline constexpr float kTwoPi = 6.28318530718f;

glm::mat4 LocalMatrix(const engine::Transform& transform);
glm::mat4 Translation(glm::vec3 offset);
glm::mat4 RotateAbout(glm::vec3 pivot, glm::vec3 axis, float degrees);
glm::mat4 ScaleAbout(glm::vec3 pivot, glm::vec3 scale);

// The size the shape is drawn at, in its mesh's terms: spheres take x for every axis,
// planes have no thickness, nothing is negative.
glm::vec3 DrawnSize(const engine::ShapeLook& shape);

// A part's shape centre and half extents along its parent's axes.
struct PartBounds {
    glm::vec3 centre{0.0f};
    glm::vec3 half{0.0f};
};
PartBounds BoundsInParent(const glm::mat4& local, const engine::ShapeLook& shape);

// The point on the shape's local Y axis at `share` of its half height (-1 bottom, 1 top),
// in the part's parent's frame.
glm::vec3 AlongAxis(const glm::mat4& local, const engine::ShapeLook& shape, float share);

}  // namespace frontend
