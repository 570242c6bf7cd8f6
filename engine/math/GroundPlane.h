#pragma once

#include <cmath>
#include <glm/vec3.hpp>

namespace engine {

// People walk on the world's XZ plane; y is height.
inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Metres between two points seen from above: their heights are ignored.
inline float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace engine
