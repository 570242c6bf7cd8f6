#include "view/scene/PersonPose.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

constexpr float kPersonTwoPi = 6.28318530718f;

// A person's walking speed in the clinic's data (units per second); the walk is tuned to
// look right at it and scaled from there.
constexpr float kReferenceWalkSpeed = 3.5f;
// Stride as a share of the reference stride, for speeds from a crawl to a bot's top speed.
constexpr float kMinStride = 0.45f;
constexpr float kMaxStride = 1.15f;
// Walk cycles per second at rest and their rise per unit of speed.
constexpr float kBaseCadence = 0.95f;
constexpr float kCadencePerSpeed = 0.22f;
constexpr float kMaxCadence = 2.6f;

constexpr float kLegSwing = 30.0f;
constexpr float kArmSwing = 26.0f;
constexpr float kWalkBob = 0.05f;
constexpr float kWalkLean = 5.0f;
// Arms held out under a carried pet, and drawn a little together.
constexpr float kCarryPitch = -72.0f;
constexpr float kCarryRoll = 10.0f;

float Stride(float moveSpeed) {
    if (moveSpeed <= 0.0f) {
        return 1.0f;
    }
    return std::clamp(moveSpeed / kReferenceWalkSpeed, kMinStride, kMaxStride);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

ArmPose Lerp(const ArmPose& a, const ArmPose& b, float t) {
    return {Lerp(a.pitch, b.pitch, t), Lerp(a.roll, b.roll, t)};
}

}  // namespace

PersonActivity PersonActivityOf(std::string_view state, bool walk, bool pet, bool working,
                                int workId) {
    if (state == "idle") {
        return PersonActivity::Idle;
    }
    if (state == "walk") {
        return PersonActivity::Walk;
    }
    if (state == "carry_idle") {
        return PersonActivity::CarryIdle;
    }
    if (state == "carry_walk") {
        return PersonActivity::CarryWalk;
    }
    if (state == "work_washing") {
        return PersonActivity::Washing;
    }
    if (state == "work_healing") {
        return PersonActivity::Healing;
    }
    if (working && workId == 0) {
        return PersonActivity::Washing;
    }
    if (working && workId == 1) {
        return PersonActivity::Healing;
    }
    if (walk) {
        return pet ? PersonActivity::CarryWalk : PersonActivity::Walk;
    }
    return pet ? PersonActivity::CarryIdle : PersonActivity::Idle;
}

PersonPose PersonPoseFor(const PersonMotion& motion) {
    PersonPose pose;
    const float seconds = std::max(motion.stateSeconds, 0.0f);
    // Breathing: a slow sway every pose keeps, so nobody stands frozen.
    const float breath = std::sin(seconds * kPersonTwoPi * 0.5f);
    const bool walking =
        motion.activity == PersonActivity::Walk || motion.activity == PersonActivity::CarryWalk;
    if (walking) {
        const float stride = Stride(motion.moveSpeed);
        const float swing = std::sin(motion.gaitPhase);
        pose.legSwing = kLegSwing * stride * swing;
        // Up on each step: twice per cycle.
        pose.bob = kWalkBob * stride * std::abs(std::cos(motion.gaitPhase));
        pose.lean = kWalkLean * stride;
        pose.armLeft.pitch = kArmSwing * stride * swing;
        pose.armRight.pitch = -kArmSwing * stride * swing;
        pose.armLeft.roll = pose.armRight.roll = 3.0f;
    } else {
        pose.bob = 0.008f * (breath + 1.0f);
        pose.armLeft.pitch = 2.0f * breath;
        pose.armRight.pitch = 2.0f * breath;
        pose.armLeft.roll = pose.armRight.roll = 4.0f;
    }
    switch (motion.activity) {
        case PersonActivity::CarryIdle:
        case PersonActivity::CarryWalk: {
            const float jiggle = walking ? 3.0f * std::cos(2.0f * motion.gaitPhase) : breath;
            pose.armLeft = {kCarryPitch + jiggle, kCarryRoll};
            pose.armRight = {kCarryPitch + jiggle, kCarryRoll};
            pose.lean *= 0.4f;  // leaning back against the load
            break;
        }
        case PersonActivity::Washing: {
            // Both hands scrub in small circles, half a turn apart.
            const float stroke = seconds * kPersonTwoPi * 1.6f;
            pose.armLeft = {-62.0f + 12.0f * std::sin(stroke), 12.0f + 6.0f * std::cos(stroke)};
            pose.armRight = {-62.0f - 12.0f * std::sin(stroke), 12.0f - 6.0f * std::cos(stroke)};
            pose.lean = 9.0f;
            pose.headNod = 14.0f;
            pose.bob = 0.012f * (std::sin(2.0f * stroke) + 1.0f);
            break;
        }
        case PersonActivity::Healing: {
            // One hand holds the pet still, the other taps the treatment in.
            const float tap = std::sin(seconds * kPersonTwoPi * 2.0f);
            pose.armLeft = {-55.0f, 14.0f};
            pose.armRight = {-70.0f + 16.0f * std::max(tap, 0.0f), 8.0f};
            pose.lean = 8.0f;
            pose.headNod = 16.0f;
            break;
        }
        case PersonActivity::Idle:
        case PersonActivity::Walk:
            break;
    }
    return pose;
}

float GaitAdvance(float seconds, float moveSpeed) {
    const float cadence =
        std::min(kBaseCadence + kCadencePerSpeed * std::max(moveSpeed, 0.0f), kMaxCadence);
    return std::max(seconds, 0.0f) * cadence * kPersonTwoPi;
}

PersonPose Blend(const PersonPose& from, const PersonPose& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    PersonPose pose;
    pose.bob = Lerp(from.bob, to.bob, t);
    pose.lean = Lerp(from.lean, to.lean, t);
    pose.legSwing = Lerp(from.legSwing, to.legSwing, t);
    pose.armLeft = Lerp(from.armLeft, to.armLeft, t);
    pose.armRight = Lerp(from.armRight, to.armRight, t);
    pose.headNod = Lerp(from.headNod, to.headNod, t);
    return pose;
}

}  // namespace frontend
