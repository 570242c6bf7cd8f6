#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "view/scene/FeaturePart.h"
#include "view/scene/PetFeatures.h"
#include "view/scene/PetKind.h"
#include "view/scene/PetPose.h"
#include "view/scene/PetSilhouette.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace frontend {

class MotionCache;

// A pet's model as one frame draws it: measured from its parts (body, head, snout, legs),
// posed by kind from its state machine (trotting or hopping, eating, lying down asleep),
// with the kind's details added on the head. Its parts are named as PartRole reads them.
class PetRig {
public:
    // Measures the model, reads its animator and moves its pose on in `motion`.
    static PetRig Build(const engine::GameObject& model, const engine::Animator& animator,
                        PetKind kind, const glm::mat4& world, MotionCache& motion);

    // The whole model's pose (hops, rocking), applied to the model's world matrix.
    glm::mat4 ModelPose() const;
    // The head group's pose, in the model's frame.
    glm::mat4 HeadPose() const;
    // A direct part's local matrix with the pose applied.
    glm::mat4 PosePart(const engine::GameObject& part, const glm::mat4& local) const;
    // The kind's details in the model's frame; they ride on HeadPose.
    void AddFeatures(std::vector<FeaturePart>& parts) const;

    const PetPose& Pose() const { return _pose; }

private:
    const PetSilhouette* _silhouette = nullptr;
    PetPose _pose;
    PetAnatomy _anatomy;
    float _legLength = 0.0f;                  // floor to the top of the legs, metres
    glm::vec3 _bodyCentre{0.0f, 0.2f, 0.0f};  // model frame
    glm::vec3 _neck{0.0f, 0.3f, 0.2f};        // the head group turns about it, model frame
};

}  // namespace frontend
