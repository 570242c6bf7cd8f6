/*
 * Measures a pet's model, works out its pose for the frame and gives the matrices that put each
 * part in place. Build runs first: it records the anatomy from the active direct parts, then
 * updates the MotionCache entry under the animator's address and copies the blended pose into the
 * rig. ModelPose moves the whole pet, HeadPose carries whatever sits on the head, and PosePart
 * handles the parts one by one. AddFeatures passes the rest-frame anatomy on to AddPetFeatures.
 */
#include "view/scene/PetRig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/render/ShapeLook.h"
#include "view/scene/MotionCache.h"
#include "view/scene/ObjectLooks.h"
#include "view/scene/PartGeometry.h"
#include "view/scene/PartRole.h"
#include "view/scene/RigAxes.h"

namespace frontend {

PetRig PetRig::Build(const engine::GameObject& model, const engine::Animator& animator,
                     PetKind kind, const glm::mat4& world, MotionCache& motionCache) {
    PetRig rig;
    // Held by pointer and read again in AddFeatures, so the silhouette has to outlive the rig.
    rig._silhouette = &SilhouetteFor(kind);
    PetAnatomy& anatomy = rig._anatomy;
    bool hasBody = false;
    glm::vec3 bodyHalf{0.1f};
    for (const engine::Transform* childTransform : model.GetTransform().Children()) {
        const engine::GameObject& part = childTransform->GetGameObject();
        // Inactive or shapeless parts are not measured, so a hidden head also means no added eyes.
        const engine::ShapeLook* shape = part.ActiveSelf() ? DrawnShape(part) : nullptr;
        if (shape == nullptr) {
            continue;
        }
        const PartBounds bounds = BoundsInParent(LocalMatrix(*childTransform), *shape);
        switch (PetPartOf(part.GetName())) {
            case PetPart::Body:
                hasBody = true;
                rig._bodyCentre = bounds.centre;
                bodyHalf = bounds.half;
                break;
            case PetPart::Head:
                anatomy.hasHead = true;
                // Any shape other than a sphere is treated as having a flat front when details are
                // placed.
                anatomy.roundHead = shape->shape == engine::ShapeKind::Sphere;
                anatomy.headCentre = bounds.centre;
                anatomy.headHalf = bounds.half;
                break;
            case PetPart::Snout:
                anatomy.hasSnout = true;
                anatomy.snoutCentre = bounds.centre;
                anatomy.snoutHalf = bounds.half;
                break;
            case PetPart::Nose:
                anatomy.hasNose = true;
                anatomy.nose = bounds.centre;
                anatomy.noseRadius = bounds.half.x;
                break;
            case PetPart::Eye:
                anatomy.hasEyes = true;
                break;
            case PetPart::Leg:
                // The highest leg top counts: tops at 0.18 and 0.2 give 0.2. This assumes the
                // floor is at the model's zero height.
                rig._legLength = std::max(rig._legLength, bounds.centre.y + bounds.half.y);
                break;
            default:
                break;
        }
    }
    if (anatomy.hasHead) {
        // Low and toward the back of the head, where it meets the body: a centre at (0, 0.3, 0.2)
        // with half extents of 0.1 gives (0, 0.26, 0.14). Without a head, a point toward the
        // body's front serves instead.
        rig._neck = anatomy.headCentre -
                    glm::vec3(0.0f, 0.4f * anatomy.headHalf.y, 0.6f * anatomy.headHalf.z);
    } else if (hasBody) {
        rig._neck = rig._bodyCentre + glm::vec3(0.0f, 0.0f, 0.6f * bodyHalf.z);
    }

    // Has to come before the activity is chosen, since the entry's ground speed decides whether a
    // "sleep" state is shown as running.
    MotionCache::Entry& entry = motionCache.Touch(&animator, glm::vec3(world[3]));
    PetMotion motion;
    motion.activity = PetActivityOf(animator.CurrentState(), entry.groundSpeed);
    motion.stateSeconds = animator.StateSeconds();
    // The phase moves only while running and holds its place otherwise. As the step is added on
    // each call, a second Build in the same frame would speed the legs up.
    if (motion.activity == PetActivity::Run) {
        entry.gaitPhase = std::fmod(
            entry.gaitPhase + PetGaitAdvance(motionCache.DeltaSeconds(), *rig._silhouette), kTwoPi);
    }
    motion.gaitPhase = entry.gaitPhase;
    const PetPose target = PetPoseFor(motion, *rig._silhouette, rig._legLength);
    // A new entry starts in the target pose, which spares a pet that has just appeared from easing
    // out of a default stance.
    entry.pet = entry.fresh ? target : Blend(entry.pet, target, motionCache.BlendFactor());
    rig._pose = entry.pet;
    return rig;
}

// PosePart leaves lift and roll out, so this matrix belongs to the left of its result. The roll
// turns about the body's centre height before the lift is added.
glm::mat4 PetRig::ModelPose() const {
    return Translation({0.0f, _pose.lift, 0.0f}) *
           RotateAbout({0.0f, _bodyCentre.y, 0.0f}, kAxisZ, _pose.roll);
}

// The nod uses the neck's rest position and the drop follows, so the pivot sinks with the body.
// Details from AddFeatures are unposed and need this matrix to stay on the face.
glm::mat4 PetRig::HeadPose() const {
    return Translation({0.0f, -_pose.drop, 0.0f}) * RotateAbout(_neck, kAxisX, _pose.headPitch);
}

void PetRig::AddFeatures(std::vector<FeaturePart>& parts) const {
    AddPetFeatures(*_silhouette, _anatomy, _pose.eyesClosed, parts);
}

glm::mat4 PetRig::PosePart(const engine::GameObject& part, const glm::mat4& local) const {
    const PetPose& pose = _pose;
    const glm::mat4 drop = Translation({0.0f, -pose.drop, 0.0f});
    switch (PetPartOf(part.GetName())) {
        case PetPart::Head:
        case PetPart::Eye:
        case PetPart::Nose:
        case PetPart::Snout:
            return HeadPose() * local;
        case PetPart::EarLeft:
        case PetPart::EarRight: {
            const engine::ShapeLook* shape = DrawnShape(part);
            if (shape == nullptr) {
                return HeadPose() * local;
            }
            const glm::vec3 base = AlongAxis(local, *shape, -1.0f);
            // The ear folds about its root first and then takes the head's motion, so the two
            // angles add up.
            return HeadPose() * RotateAbout(base, kAxisX, -pose.earPitch) * local;
        }
        case PetPart::Tail: {
            const engine::ShapeLook* shape = DrawnShape(part);
            if (shape == nullptr) {
                return drop * local;
            }
            const glm::vec3 base = AlongAxis(local, *shape, -1.0f);
            // The tail is lowered first and then swung about the vertical, so a drooping tail
            // still sweeps sideways.
            return drop * RotateAbout(base, kAxisY, pose.tailYaw) *
                   RotateAbout(base, kAxisX, -pose.tailDrop) * local;
        }
        case PetPart::Leg: {
            const engine::ShapeLook* shape = DrawnShape(part);
            if (shape == nullptr) {
                return drop * local;
            }
            const glm::vec3 top = AlongAxis(local, *shape, 1.0f);
            // Trotting pairs: front left with back right, front right with back left.
            const int leg = PetLegIndex(part.GetName());
            // With a swing of 20, legs 1 and 2 turn by 20 and the others by -20, which sends the
            // two diagonal pairs opposite ways.
            const float pair = (leg == 1 || leg == 2) ? -1.0f : 1.0f;
            const glm::mat4 turn =
                glm::rotate(Translation(top), glm::radians(-pair * pose.legSwing), kAxisX);
            // The leg shrinks toward its top before it swings, so the joint stays put. A tuck of
            // 0.85 leaves 0.15 of the height, and the floor of 0.05 keeps the leg from being
            // flattened to nothing.
            return drop *
                   glm::translate(
                       glm::scale(turn, {1.0f, std::max(1.0f - pose.legTuck, 0.05f), 1.0f}), -top) *
                   local;
        }
        case PetPart::Body:
        case PetPart::Other:
            // Other parts swell about the same centre as the body, so markings on its surface move
            // out with it instead of sinking in. Length is unchanged: at a breath of 0.02, a point
            // 0.1 above the centre moves to 0.102.
            return drop *
                   ScaleAbout(_bodyCentre, {1.0f + pose.breathe, 1.0f + pose.breathe, 1.0f}) *
                   local;
    }
    // Reached only by a value that matches none of the cases; such a part keeps its rest place.
    return local;
}

}  // namespace frontend
