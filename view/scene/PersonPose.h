#pragma once

#include <string_view>

namespace frontend {

// What a person's state machine shows, as the renderer poses it.
enum class PersonActivity {
    Idle,
    Walk,
    CarryIdle,
    CarryWalk,
    Washing,
    Healing,
};

// The person state machine's state (assets/animation/person.json) as an activity. A state
// the renderer does not know falls back to the parameters: working with its work id, then
// walking and carrying. workId: -1 nothing, 0 washing, 1 healing.
PersonActivity PersonActivityOf(std::string_view state, bool walk, bool pet, bool working,
                                int workId);

// What drives a pose this frame.
struct PersonMotion {
    PersonActivity activity = PersonActivity::Idle;
    // The walk cycle, radians; one full turn is a left and a right step.
    float gaitPhase = 0.0f;
    // Seconds in the current state, >= 0: idle sway and work strokes run on it.
    float stateSeconds = 0.0f;
    // The mover's "moveSpeed", units per second (>= 0); 0 when not reported.
    float moveSpeed = 0.0f;
};

// One arm, turned about its shoulder.
struct ArmPose {
    // Degrees about the model's X axis: negative swings the hand forward, positive back.
    float pitch = 0.0f;
    // Degrees about the model's Z axis: positive brings the hand in toward the body.
    float roll = 0.0f;
};

// A person's pose: offsets from the model's rest pose, applied by the renderer to the parts
// named in PartRole.
struct PersonPose {
    float bob = 0.0f;   // metres the upper body rises, >= 0
    float lean = 0.0f;  // degrees the upper body tips forward about the hips
    // Degrees the left leg swings forward about the hip; the right leg swings the opposite.
    float legSwing = 0.0f;
    ArmPose armLeft;
    ArmPose armRight;
    float headNod = 0.0f;  // degrees the head tips forward about the neck
};

// The pose for a motion. The walk's stride grows with the speed, capped so a sprinting bot
// does not fold in half.
PersonPose PersonPoseFor(const PersonMotion& motion);

// How far a walk cycle moves on in `seconds` at the given speed (units per second): steps
// quicken with speed, and a walking person whose mover reports no speed still steps.
float GaitAdvance(float seconds, float moveSpeed);

// Moves `from` toward `to` by `t` (0 keeps from, 1 gives to), field by field.
PersonPose Blend(const PersonPose& from, const PersonPose& to, float t);

}  // namespace frontend
