#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "view/scene/MeshKind.h"

namespace frontend {

// One primitive to draw: a unit mesh stretched to `size` in the local space of `model`.
struct DrawItem {
    MeshKind mesh = MeshKind::Box;
    // Local (the shape's centre, unscaled by its size) to world.
    glm::mat4 model{1.0f};
    // Metres along the local axes, each >= 0, already in the mesh's terms (a sphere's three
    // axes equal, a plane's y 0).
    glm::vec3 size{1.0f};
    glm::vec4 colour{1.0f};  // RGBA 0..1; alpha < 1 is drawn see-through
    // Opaque planes: drawn with one-metre tiles a shade apart, so the eye reads distance and
    // motion on a big floor (FloorCutter marks them; the pieces of a cut floor keep it).
    bool tiled = false;
};

// An outline around one primitive, drawn as its mesh pushed out and seen from behind.
struct OutlineItem {
    DrawItem item;       // colour is the outline's
    float width = 2.0f;  // framebuffer pixels, > 0
};

// A soft dark patch on the floor: a rounded rectangle (a disc when the corner radius is half
// the smaller side) that fades out over `softness` around its edge.
struct ShadowBlob {
    glm::vec2 centre{0.0f};     // world x, z
    glm::vec2 halfSize{0.5f};   // metres along the blob's own x and z, >= 0
    float yaw = 0.0f;           // radians the blob's x axis is turned from world x toward z
    float cornerRadius = 0.0f;  // metres, 0..min(halfSize)
    float softness = 0.2f;      // metres of fade outside and inside the edge, > 0
    float opacity = 0.4f;       // 0..1 at the centre
};

}  // namespace frontend
