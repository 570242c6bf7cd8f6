#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "view/scene/MeshKind.h"

namespace frontend {

// A small part the renderer adds to a model that its data does not have (a face's eyes and
// mouth, a pet's whiskers), placed in the frame of the part it sits on.
struct FeaturePart {
    MeshKind mesh = MeshKind::Bead;
    glm::mat4 local{1.0f};  // the part's centre and turn in its host's frame
    glm::vec3 size{0.01f};  // metres, as DrawItem::size
    glm::vec4 colour{0.1f, 0.1f, 0.1f, 1.0f};
};

// A turn that points local +Z along `normal` (unit) and keeps local +Y as close to world
// up as it can.
glm::mat4 FacingTurn(glm::vec3 normal);

}  // namespace frontend
