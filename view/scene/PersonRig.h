#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "view/scene/DrawItem.h"
#include "view/scene/PersonPose.h"

namespace engine {
class Animator;
class GameObject;
class OutfitRandomizer;
class ShapeLook;
}  // namespace engine

namespace frontend {

class MotionCache;

// A shape the rig adds to the frame, and whether it casts a blob shadow.
struct RigPiece {
    DrawItem item;
    bool castShadow = false;
};

// A person's model as one frame draws it: measured from its parts (where the hips, the
// neck and the shoulders are), posed from its state machine (walking, carrying, working),
// dressed in its outfit's colours. Its parts are named as PartRole reads them.
class PersonRig {
public:
    // Measures the model, reads its animator and moves its pose on in `motion` (the model's
    // entry there keeps the walk cycle and blends poses between frames).
    static PersonRig Build(const engine::GameObject& model, const engine::Animator& animator,
                           const engine::OutfitRandomizer* outfit, const glm::mat4& world,
                           MotionCache& motion);

    // A direct part's local matrix with the pose applied (the legs are left: AddLegs
    // splits and swings them).
    glm::mat4 PosePart(const engine::GameObject& part, const glm::mat4& local) const;
    // A direct part's shape as drawn on this person: in the outfit's colours, and a hand
    // at each sleeve's end.
    void Dress(const engine::GameObject& part, const DrawItem& item, bool castShadow,
               std::vector<RigPiece>& out) const;
    // The legs shape as two swinging legs with shoes.
    void AddLegs(const engine::ShapeLook& shape, const glm::mat4& world,
                 std::vector<RigPiece>& out) const;

    // The colour of the brows drawn on the face: the hair's, darker.
    glm::vec4 BrowColour() const { return _brows; }
    const PersonPose& Pose() const { return _pose; }

private:
    PersonPose _pose;
    float _hipY = 0.55f;                 // top of the legs, model frame
    glm::vec3 _neck{0.0f, 1.41f, 0.0f};  // the head turns about it, model frame
    bool _dressed = false;               // outfit colours replace the template's
    glm::vec4 _skin{0.98f, 0.84f, 0.71f, 1.0f};
    glm::vec4 _clothes{1.0f};
    glm::vec4 _brows{0.3f, 0.2f, 0.12f, 1.0f};
};

}  // namespace frontend
