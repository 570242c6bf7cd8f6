#pragma once

#include <glm/vec3.hpp>

namespace frontend {

// The look of the world: one warm light from above and behind the camera's left shoulder,
// a sky-and-floor ambient, a faint rim, soft bluish shadows, a pastel backdrop.
struct RenderStyle {
    glm::vec3 background{0.56f, 0.78f, 0.86f};  // RGB 0..1, above the horizon
    // The land around the level: a wide plane under everything, so the world does not end
    // at the edge of the data's floors.
    glm::vec3 groundPlaneColour{0.62f, 0.8f, 0.56f};  // RGB 0..1
    float groundPlaneSize = 400.0f;                   // metres across
    float groundPlaneHeight = -0.03f;                 // metres, below every floor
    glm::vec3 lightDirection{-0.38f, 0.84f, -0.39f};  // unit, toward the light
    glm::vec3 lightColour{0.5f, 0.47f, 0.42f};        // RGB, added per unit of diffuse
    glm::vec3 skyColour{0.56f, 0.59f, 0.66f};         // ambient on faces looking up
    glm::vec3 groundColour{0.42f, 0.38f, 0.42f};      // ambient on faces looking down
    float rim = 0.08f;                                // 0..1 brightening at grazing view
    glm::vec3 shadowColour{0.16f, 0.14f, 0.26f};      // RGB of the blobs
    float shadowHeight = 0.018f;  // metres above the floor the blobs are laid at
};

const RenderStyle& DefaultRenderStyle();

}  // namespace frontend
