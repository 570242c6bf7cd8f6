/*
 * Turns a person's model, animator and outfit into the matrices and coloured pieces one frame
 * draws. Build comes first: it measures the direct parts at rest, picks the colours, then moves
 * the walk cycle and pose on in the MotionCache entry kept under the animator's address. The rig
 * it returns is read-only afterwards. PosePart uses the measured hip and neck to place upper-body
 * parts, Dress recolours them and adds hands, and AddLegs draws the legs, which take neither bob
 * nor lean. Only the cache entry carries state from one frame to the next.
 */
#include "view/scene/PersonRig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/render/OutfitRandomizer.h"
#include "engine/render/ShapeLook.h"
#include "view/scene/MotionCache.h"
#include "view/scene/ObjectLooks.h"
#include "view/scene/PartGeometry.h"
#include "view/scene/PartRole.h"
#include "view/scene/RigAxes.h"

namespace frontend {

namespace {

// Guards the reads in Build: with no controller, or a negative index for the name, the caller uses
// its own default instead of asking the animator.
bool HasParameter(const engine::Animator& animator, const char* name) {
    return animator.controller != nullptr && animator.controller->FindParameter(name) >= 0;
}

bool ReadBool(const engine::Animator& animator, const char* name) {
    return HasParameter(animator, name) && animator.GetBool(name);
}

// Keeps the drawn item's alpha, so dressing a half-transparent person does not make it opaque.
glm::vec4 WithAlpha(glm::vec4 colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

// Scales the colour channels and leaves alpha alone: a share of 0.8 takes a channel of 0.5 to 0.4.
glm::vec4 Darker(glm::vec4 colour, float share) {
    return {colour.r * share, colour.g * share, colour.b * share, colour.a};
}

}  // namespace

// Call once per person and frame: each call made while walking adds another DeltaSeconds of gait
// to the shared entry.
PersonRig PersonRig::Build(const engine::GameObject& model, const engine::Animator& animator,
                           const engine::OutfitRandomizer* outfit, const glm::mat4& world,
                           MotionCache& motionCache) {
    PersonRig rig;
    glm::vec4 headColour = rig._skin;
    for (const engine::Transform* childTransform : model.GetTransform().Children()) {
        const engine::GameObject& part = childTransform->GetGameObject();
        const engine::ShapeLook* shape = part.ActiveSelf() ? DrawnShape(part) : nullptr;
        if (shape == nullptr) {
            continue;
        }
        const PartBounds bounds = BoundsInParent(LocalMatrix(*childTransform), *shape);
        switch (PersonPartOf(part.GetName())) {
            case PersonPart::Legs:
                // The upper edge of the legs is the pivot for the lean: a centre at 0.3 with a
                // half height of 0.25 puts the hips at 0.55.
                rig._hipY = bounds.centre.y + bounds.half.y;
                break;
            case PersonPart::Head:
                // The underside of the head, so a nod swings the head over the body instead of
                // spinning it about its middle.
                rig._neck = bounds.centre - glm::vec3(0.0f, bounds.half.y, 0.0f);
                headColour = shape->colour;
                for (const engine::Transform* worn : childTransform->Children()) {
                    const engine::GameObject& wear = worn->GetGameObject();
                    // The name test is case-sensitive and lets other headwear, such as a hat,
                    // leave the default brow colour in place.
                    if (PersonPartOf(wear.GetName()) == PersonPart::Headwear &&
                        wear.GetName().find("hair") != std::string::npos) {
                        if (const engine::ShapeLook* hair = DrawnShape(wear)) {
                            rig._brows = Darker(hair->colour, 0.8f);
                        }
                    }
                }
                break;
            default:
                break;
        }
    }
    // Set even without an outfit, because the hands are painted with it and have to match the
    // template's head. A prepared outfit overrides it next.
    rig._skin = headColour;
    if (outfit != nullptr && outfit->IsPrepared()) {
        rig._dressed = true;
        rig._skin = outfit->BodyColor();
        rig._clothes = outfit->ClothesColor();
    }

    PersonMotion motion;
    motion.activity =
        PersonActivityOf(animator.CurrentState(), ReadBool(animator, "walk"),
                         ReadBool(animator, "pet"), ReadBool(animator, "working"),
                         HasParameter(animator, "workId") ? animator.GetInteger("workId") : -1);
    MotionCache::Entry& entry = motionCache.Touch(&animator, glm::vec3(world[3]));
    const float reported =
        HasParameter(animator, "moveSpeed") ? animator.GetFloat("moveSpeed") : 0.0f;
    // An absent, zero or negative "moveSpeed" falls back to the speed kept in the cache entry.
    motion.moveSpeed = reported > 0.0f ? reported : entry.groundSpeed;
    motion.stateSeconds = animator.StateSeconds();
    // The phase stands still outside the walking activities, so the next walk resumes mid-cycle.
    // The wrap keeps it under one turn: 6.2 + 0.3 = 6.5 becomes about 0.217.
    if (motion.activity == PersonActivity::Walk || motion.activity == PersonActivity::CarryWalk) {
        entry.gaitPhase = std::fmod(
            entry.gaitPhase + GaitAdvance(motionCache.DeltaSeconds(), motion.moveSpeed), kTwoPi);
    }
    motion.gaitPhase = entry.gaitPhase;
    const PersonPose target = PersonPoseFor(motion);
    // A fresh entry has no earlier pose to blend from and takes the target whole. Otherwise the
    // blended result is stored and becomes the next start: at a factor of 0.25, a bob going from 0
    // to 0.04 reads 0.01, then 0.0175.
    entry.person = entry.fresh ? target : Blend(entry.person, target, motionCache.BlendFactor());
    rig._pose = entry.person;
    return rig;
}

glm::mat4 PersonRig::PosePart(const engine::GameObject& part, const glm::mat4& local) const {
    const PersonPart role = PersonPartOf(part.GetName());
    if (role == PersonPart::Legs) {
        return local;  // split and swung where they are drawn
    }
    const PersonPose& pose = _pose;
    // The lean is applied before the bob, so the hip pivot rises together with the upper body.
    const glm::mat4 upper =
        Translation({0.0f, pose.bob, 0.0f}) * RotateAbout({0.0f, _hipY, 0.0f}, kAxisX, pose.lean);
    switch (role) {
        case PersonPart::Head:
            return upper * RotateAbout(_neck, kAxisX, pose.headNod) * local;
        case PersonPart::ArmLeft:
        case PersonPart::ArmRight: {
            const engine::ShapeLook* shape = DrawnShape(part);
            if (shape == nullptr) {
                return upper * local;
            }
            // With y as the sleeve's length and x as its width, the pivot sits (y - x) / 2 above
            // the centre: 0.19 for 0.5 by 0.12. That step runs along the model's Y and ignores any
            // tilt in the local matrix. An arm wider than it is long turns about its centre.
            const glm::vec3 size = DrawnSize(*shape);
            // The shoulder: the centre of the arm's upper round end.
            const glm::vec3 shoulder =
                glm::vec3(local * glm::vec4(shape->offset, 1.0f)) +
                glm::vec3(0.0f, 0.5f * std::max(size.y - size.x, 0.0f), 0.0f);
            const bool left = role == PersonPart::ArmLeft;
            const ArmPose& arm = left ? pose.armLeft : pose.armRight;
            // Pitch acts first, then roll. Roll is negated on the right so that one positive value
            // brings both hands inward.
            const glm::mat4 turn =
                glm::rotate(glm::rotate(Translation(shoulder),
                                        glm::radians(left ? arm.roll : -arm.roll), kAxisZ),
                            glm::radians(arm.pitch), kAxisX);
            return upper * glm::translate(turn, -shoulder) * local;
        }
        default:
            return upper * local;
    }
}

void PersonRig::Dress(const engine::GameObject& part, const DrawItem& drawn, bool castShadow,
                      std::vector<RigPiece>& out) const {
    DrawItem item = drawn;
    const float alpha = drawn.colour.a;
    const PersonPart role = PersonPartOf(part.GetName());
    // Trousers and headwear are not in this list and keep the template's colours.
    const bool clothes = role == PersonPart::Body || role == PersonPart::Skirt ||
                         role == PersonPart::ArmLeft || role == PersonPart::ArmRight;
    if (_dressed && clothes) {
        item.colour = WithAlpha(_clothes, alpha);
    } else if (_dressed && role == PersonPart::Head) {
        item.colour = WithAlpha(_skin, alpha);
    }
    out.push_back({item, castShadow});
    if (role == PersonPart::ArmLeft || role == PersonPart::ArmRight) {
        // A hand at the lower end of the sleeve.
        const glm::vec3 size = item.size;
        // Built on the item's own matrix, so it follows the posed arm. For a sleeve of 0.5 by 0.12
        // its centre lies 0.202 below the sleeve's centre, which tucks the top of the hand into
        // the cuff.
        const DrawItem hand{
            MeshKind::Bead,
            glm::translate(item.model, {0.0f, -0.5f * size.y + 0.4f * size.x, 0.0f}),
            glm::vec3(size.x * 1.12f), WithAlpha(_skin, alpha)};
        out.push_back({hand, false});
    }
}

void PersonRig::AddLegs(const engine::ShapeLook& shape, const glm::mat4& world,
                        std::vector<RigPiece>& out) const {
    const glm::vec3 size = DrawnSize(shape);
    const glm::vec3 centre = shape.offset;
    const glm::vec4 trousers = shape.colour;
    // Leg centres lie a quarter of the width either side: a width of 0.4 gives -0.1 and 0.1, each
    // leg 0.176 wide with a gap of 0.024. A swing of 20 turns the left leg by -20 and the right by
    // 20.
    for (float side : {-1.0f, 1.0f}) {
        // The person's left leg is at -X; positive swing brings it forward.
        const float angle = side < 0.0f ? -_pose.legSwing : _pose.legSwing;
        const glm::vec3 legCentre = centre + glm::vec3(side * 0.25f * size.x, 0.0f, 0.0f);
        const glm::vec3 hip = legCentre + glm::vec3(0.0f, 0.5f * size.y, 0.0f);
        // The box is centred first and then turned about its top. The shoe reuses this matrix to
        // swing along, and its 0.045 rise is half its height, which keeps the sole level with the
        // leg's end.
        const glm::mat4 leg = world * RotateAbout(hip, kAxisX, angle) * Translation(legCentre);
        out.push_back(
            {{MeshKind::Box, leg, {0.44f * size.x, size.y, size.z}, trousers}, shape.castShadow});
        // A shoe, a shade darker, with its toe forward.
        out.push_back({{MeshKind::Box,
                        glm::translate(leg, {0.0f, -0.5f * size.y + 0.045f, 0.035f}),
                        {0.47f * size.x, 0.09f, size.z * 1.3f},
                        Darker(trousers, 0.55f)},
                       false});
    }
}

}  // namespace frontend
