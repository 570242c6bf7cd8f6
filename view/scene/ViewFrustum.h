#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

// The six planes of what a camera sees, for skipping shapes wholly outside it: a software
// rasteriser pays for every vertex it is handed, drawn or not.
class ViewFrustum {
public:
    // Everything is inside: the frustum of a collector told not to cull.
    ViewFrustum() = default;
    // From a view-projection matrix with clip depth -w..w (OpenGL).
    static ViewFrustum FromViewProjection(const glm::mat4& viewProjection);

    // Whether any of the sphere (world centre, radius >= 0) may be in view. Errs on the side
    // of drawing: a sphere near a corner can pass without being seen.
    bool Touches(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> _planes{};  // xyz inward unit normal, w offset
    bool _everything = true;
};

}  // namespace frontend
