#pragma once

#include <string_view>

#include "view/scene/PetSilhouette.h"

namespace frontend {

// What a pet's state machine shows, as the renderer poses it.
enum class PetActivity {
    Idle,
    OnHands,
    Sleep,
    TakeCare,
    Eat,
    Run,
};

// Below this ground speed (units per second) a pet counts as standing.
inline constexpr float kPetMovingSpeed = 0.15f;

// The pet state machine's state (assets/animation/pet.json) as an activity. The game walks a
// pet across its pen in the "sleep" state, so a pet in that state that moves (groundSpeed in
// units per second) runs instead of sliding along asleep.
PetActivity PetActivityOf(std::string_view state, float groundSpeed);

struct PetMotion {
    PetActivity activity = PetActivity::Idle;
    float gaitPhase = 0.0f;     // the run cycle, radians
    float stateSeconds = 0.0f;  // seconds in the state, >= 0
};

// Offsets from the pet model's rest pose, applied to the parts named in PartRole.
struct PetPose {
    float lift = 0.0f;       // metres the whole pet rises (hops), >= 0
    float drop = 0.0f;       // metres the body sinks (lying down), >= 0
    float legTuck = 0.0f;    // 0 standing .. 1 legs folded away under the body
    float legSwing = 0.0f;   // degrees the front-left and back-right legs swing forward
    float headPitch = 0.0f;  // degrees the head tips down about the neck
    float tailYaw = 0.0f;    // degrees the tail swings to the pet's left
    float tailDrop = 0.0f;   // degrees the tail lowers backward toward the floor
    float earPitch = 0.0f;   // degrees the ears fold back
    float roll = 0.0f;       // degrees the whole pet rocks about its length
    float breathe = 0.0f;    // share the body swells by, 0..0.05
    bool eyesClosed = false;
};

// The pose for a motion. legLength: metres from the floor to the top of the legs in the
// template (0 without legs).
PetPose PetPoseFor(const PetMotion& motion, const PetSilhouette& silhouette, float legLength);

// How far a run cycle moves on in `seconds`.
float PetGaitAdvance(float seconds, const PetSilhouette& silhouette);

PetPose Blend(const PetPose& from, const PetPose& to, float t);

}  // namespace frontend
