/*
 * Derives six inward-facing planes from a camera matrix and rejects a sphere lying wholly behind
 * one of them.
 */
#include "view/scene/ViewFrustum.h"

#include <glm/geometric.hpp>

namespace frontend {

ViewFrustum ViewFrustum::FromViewProjection(const glm::mat4& m) {
    ViewFrustum frustum;
    frustum._everything = false;
    // glm indexes by column first, so a row must be gathered across columns.
    const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 w = row(3);
    frustum._planes = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
    for (glm::vec4& plane : frustum._planes) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) {
            // Scales the offset along with the normal, so Touches can compare distances with a
            // radius.
            plane /= length;
        }
    }
    return frustum;
}

bool ViewFrustum::Touches(glm::vec3 centre, float radius) const {
    if (_everything) {
        return true;
    }
    for (const glm::vec4& plane : _planes) {
        // With radius 2, distance -3 is rejected but -2 still passes.
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace frontend
