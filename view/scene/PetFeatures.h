#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "view/scene/FeaturePart.h"
#include "view/scene/PetSilhouette.h"

namespace frontend {

// Where a pet template put its head parts, in the pet model's own frame (+Z forward): what
// PetFeatures needs to place the details on them. Read from the model's parts each frame.
struct PetAnatomy {
    bool hasHead = false;
    bool roundHead = true;  // a sphere (true) or a box
    glm::vec3 headCentre{0.0f};
    glm::vec3 headHalf{0.0f};  // half extents along the model's axes, metres
    bool hasSnout = false;
    glm::vec3 snoutCentre{0.0f};
    glm::vec3 snoutHalf{0.0f};
    bool hasNose = false;
    glm::vec3 nose{0.0f};
    float noseRadius = 0.0f;
    bool hasEyes = false;  // the template draws its own eyes
};

// The details the renderer adds to a pet of the silhouette, in the model's frame: eyes when
// the template has none (closed to a line while asleep), and the kind's muzzle (whiskers, a
// dark nose, nostrils or buck teeth). They all ride on the head.
void AddPetFeatures(const PetSilhouette& silhouette, const PetAnatomy& anatomy, bool eyesClosed,
                    std::vector<FeaturePart>& parts);

}  // namespace frontend
