#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// What a camera shows: where it stands, where it looks and how wide.
struct CameraState {
    glm::vec3 position{0.0f};                    // world units
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation, unit quaternion
    float fieldOfView = 60.0f;                   // vertical, degrees, (0, 180)

    // The state a fraction t (0..1, clamped) of the way from `from` to `to`: position and
    // field of view straight, rotation along the shorter arc.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

}  // namespace engine
