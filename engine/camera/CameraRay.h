#pragma once

#include <glm/vec3.hpp>

namespace engine {

// A half-line from a camera into the world through a screen point.
struct CameraRay {
    glm::vec3 origin{0.0f};                 // world units, on the camera's near plane
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

}  // namespace engine
