#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box in world space, the currency of the broad phase.
struct Aabb {
    glm::vec3 min{0.0f};  // metres, world space; min <= max on every axis
    glm::vec3 max{0.0f};  // metres, world space

    // Touching boxes overlap, so a shape resting exactly on another is never culled.
    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
    }
    Aabb Expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
    Aabb Union(const Aabb& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
    bool operator==(const Aabb& other) const = default;
};

}  // namespace engine
