#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "view/scene/FaceShape.h"
#include "view/scene/FeaturePart.h"

namespace frontend {

// The eyes, brows, mouth and cheeks drawn on a round head that faces +Z, in the frame of
// the head's centre. headRadius: metres, > 0; browColour: RGBA 0..1 (the hair's, usually).
void AddFaceFeatures(const FaceShape& face, float headRadius, glm::vec4 browColour,
                     std::vector<FeaturePart>& parts);

}  // namespace frontend
