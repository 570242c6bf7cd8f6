#include "engine/math/LineCircle.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

float LineCircleIntersectionFactor(glm::vec2 circleCenter, glm::vec2 p1, glm::vec2 p2,
                                   float radius) {
    // Shorter than this, the direction of p1-p2 is noise.
    constexpr float kMinSegmentLength = 0.00001f;

    const glm::vec2 segment = p2 - p1;
    const float length = glm::length(segment);
    if (length < kMinSegmentLength) {
        return 1.0f;
    }
    const glm::vec2 direction = segment / length;
    const glm::vec2 toCenter = circleCenter - p1;
    // Distance along the line to the foot of the perpendicular from the centre.
    const float along = glm::dot(toCenter, direction);
    const float perpendicularSquared = glm::dot(toCenter, toCenter) - along * along;
    const float halfChordSquared = radius * radius - perpendicularSquared;
    if (halfChordSquared < 0.0f) {
        return along / length;
    }
    return (along + std::sqrt(halfChordSquared)) / length;
}

}  // namespace engine
