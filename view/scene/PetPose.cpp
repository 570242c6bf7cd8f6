/*
 * Decides how a pet should stand at a given moment, using plain functions that keep no state.
 * PetRig::Build picks an activity from the state name and ground speed, moves the run cycle on
 * with PetGaitAdvance while running, asks PetPoseFor for the target, and uses Blend to ease the
 * last shown pose toward it. Timed motions run on seconds in the state, while the run uses the
 * gait phase.
 */
#include "view/scene/PetPose.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

constexpr float kPetTwoPi = 6.28318530718f;

float PetLerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Names must match exactly, and an unknown one gives Idle. A speed of exactly kPetMovingSpeed
// still sleeps; "run" ignores the speed.
PetActivity PetActivityOf(std::string_view state, float groundSpeed) {
    if (state == "sleep") {
        return groundSpeed > kPetMovingSpeed ? PetActivity::Run : PetActivity::Sleep;
    }
    if (state == "run") {
        return PetActivity::Run;
    }
    if (state == "on_hands") {
        return PetActivity::OnHands;
    }
    if (state == "take_care") {
        return PetActivity::TakeCare;
    }
    if (state == "eat") {
        return PetActivity::Eat;
    }
    return PetActivity::Idle;
}

PetPose PetPoseFor(const PetMotion& motion, const PetSilhouette& silhouette, float legLength) {
    PetPose pose;
    const float seconds = std::max(motion.stateSeconds, 0.0f);
    // The tail rate is in wags per second: a rate of 2 completes one every half second. This and
    // the breathing are defaults that the cases below may replace.
    const float wag = std::sin(seconds * kPetTwoPi * silhouette.tailRate);
    pose.tailYaw = silhouette.tailSwing * wag;
    // Adding 1 and halving maps the sine to 0..1, so the body swells by 0 to 0.02 and never
    // shrinks below its rest size.
    pose.breathe = 0.02f * (std::sin(seconds * kPetTwoPi * 0.7f) + 1.0f) * 0.5f;
    switch (motion.activity) {
        case PetActivity::Idle:
            break;
        case PetActivity::OnHands:
            // Held up: the legs paddle a little and the tail goes faster.
            pose.legSwing = 12.0f * std::sin(seconds * kPetTwoPi * 1.2f);
            pose.tailYaw = silhouette.tailSwing * 1.3f *
                           std::sin(seconds * kPetTwoPi * silhouette.tailRate * 1.5f);
            break;
        case PetActivity::Sleep:
            // Lying down: the legs fold under, the body sinks onto them, head and ears drop,
            // the tail curls round to one side and the breathing slows and deepens.
            pose.legTuck = legLength > 0.0f ? 0.85f : 0.0f;
            // Slightly less than the 0.85 tuck, to keep folded legs above the floor: legs of 0.2
            // lower their tops to 0.04 and shrink to 0.03, ending at 0.01. A pet without legs
            // sinks by the silhouette's own amount.
            pose.drop = legLength > 0.0f ? legLength * 0.8f : silhouette.lieDrop;
            pose.headPitch = 14.0f;
            pose.earPitch = silhouette.ears == EarStyle::Long ? 55.0f : 15.0f;
            pose.tailYaw = 40.0f;
            pose.tailDrop = 65.0f;
            pose.breathe = 0.045f * (std::sin(seconds * kPetTwoPi * 0.35f) + 1.0f) * 0.5f;
            pose.eyesClosed = true;
            break;
        case PetActivity::TakeCare:
            // Being scrubbed or treated: a wriggle from side to side.
            pose.roll = 7.0f * std::sin(seconds * kPetTwoPi * 2.5f);
            pose.headPitch = -8.0f;
            pose.earPitch = 20.0f;
            break;
        case PetActivity::Eat:
            // The head bobs between 20 and 36 degrees, three times a second.
            pose.headPitch = 28.0f + 8.0f * std::sin(seconds * kPetTwoPi * 3.0f);
            pose.tailYaw *= 1.4f;
            break;
        case PetActivity::Run: {
            const float swing = std::sin(motion.gaitPhase);
            if (silhouette.gait == Gait::Hop) {
                // The absolute value gives two hops per turn of the phase, while the legs keep the
                // signed swing and alternate.
                pose.lift = 0.09f * std::abs(swing);
                pose.earPitch = 25.0f * std::abs(swing);
                pose.legSwing = 20.0f * swing;
            } else {
                pose.legSwing = 34.0f * swing;
                // Cosine peaks where the swing is zero, so the body is highest as the legs pass
                // each other and lowest at full stride.
                pose.lift = 0.02f * std::abs(std::cos(motion.gaitPhase));
            }
            pose.headPitch = -4.0f;
            break;
        }
    }
    return pose;
}

float PetGaitAdvance(float seconds, const PetSilhouette& silhouette) {
    // Turns per second, whatever the ground speed: half a second of hopping is 0.7 of a turn,
    // about 4.4 radians. The caller wraps the sum.
    const float rate = silhouette.gait == Gait::Hop ? 1.4f : 2.2f;
    return std::max(seconds, 0.0f) * rate * kPetTwoPi;
}

// A field added to PetPose must be blended here too, or it falls back to its default whenever an
// earlier pose exists. The clamp stops a large factor from overshooting the target.
PetPose Blend(const PetPose& from, const PetPose& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    PetPose pose;
    pose.lift = PetLerp(from.lift, to.lift, t);
    pose.drop = PetLerp(from.drop, to.drop, t);
    pose.legTuck = PetLerp(from.legTuck, to.legTuck, t);
    pose.legSwing = PetLerp(from.legSwing, to.legSwing, t);
    pose.headPitch = PetLerp(from.headPitch, to.headPitch, t);
    pose.tailYaw = PetLerp(from.tailYaw, to.tailYaw, t);
    pose.tailDrop = PetLerp(from.tailDrop, to.tailDrop, t);
    pose.earPitch = PetLerp(from.earPitch, to.earPitch, t);
    pose.roll = PetLerp(from.roll, to.roll, t);
    pose.breathe = PetLerp(from.breathe, to.breathe, t);
    // Eyes snap: a blink is quicker than any blend.
    pose.eyesClosed = to.eyesClosed;
    return pose;
}

}  // namespace frontend
