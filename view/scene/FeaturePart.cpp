/*
 * Builds an orthonormal basis from one direction by two cross products.
 */
#include "view/scene/FeaturePart.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace frontend {

glm::mat4 FacingTurn(glm::vec3 normal) {
    const glm::vec3 z = glm::normalize(normal);
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    // Near vertical the cross product with world up shrinks to zero, so -Z stands in as up.
    if (std::abs(glm::dot(up, z)) > 0.99f) {
        up = {0.0f, 0.0f, -1.0f};
    }
    const glm::vec3 x = glm::normalize(glm::cross(up, z));
    const glm::vec3 y = glm::cross(z, x);
    glm::mat4 turn(1.0f);
    turn[0] = glm::vec4(x, 0.0f);
    turn[1] = glm::vec4(y, 0.0f);
    turn[2] = glm::vec4(z, 0.0f);
    return turn;
}

}  // namespace frontend
