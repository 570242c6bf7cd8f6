#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Behaviour;
class CharacterMover;
class CloneMap;
class Joystick;
class Transform;
}  // namespace engine

// Walks the player character from the on-screen joystick. Every frame the deflection
// becomes a desired ground velocity relative to the main camera's heading, handed to the
// character mover (acceleration, friction, gravity and collision are the mover's), and the
// character turns toward the deflection with one reusable look-at tween.
//
// A plain object the player character owns and initialises; its move routine runs on that
// owner and stops with it. A copy takes the tuning only and starts uninitialised, so the
// owner stays cloneable; the module itself stays where it is made (the routine and the
// joystick refer to it), hence no assignment and no move.
class MoveCCModule {
public:
    MoveCCModule() = default;
    MoveCCModule(const MoveCCModule&) = default;
    MoveCCModule& operator=(const MoveCCModule&) = delete;
    // Stops the routine and leaves the joystick, so neither calls into a module that is gone.
    ~MoveCCModule();

    // Binds to the joystick and to the owner (whose object is the character) and starts the
    // move routine on the owner. Called again, it restarts the routine and rebinds to the
    // joystick, listening to it once only. characterMovement must be set.
    void Init(engine::Joystick& joystick, engine::Behaviour& owner);
    // Turns the character toward a world point over the turn duration, from wherever it
    // faces now. Does nothing before Init.
    void LookTo(glm::vec3 lookTarget);
    // Drops joystick control until the next drag starts; the mover brakes to a stop.
    void StopMove();
    // m/s at full deflection (still capped by maxSpeed), and seconds per turn, both >= 0.
    void SetCharacteristics(float moveSpeed, float rotateRate);
    // Whether the character is being driven (a drag deflected at least
    // minJoystickDeltaToMove).
    bool IsMove() const { return *_isMove; }

    // Points characterMovement into a cloned tree; for the owner's RemapReferences.
    void RemapReferences(const engine::CloneMap& map);

    engine::Event<> OnStartMove;  // driving began
    engine::Event<> OnStopMove;   // driving ended
    // Every driven frame, before the frame's move: the mover's speed, m/s (>= 0).
    engine::Event<float> OnMove;

    // The mover on the player's object; set in the scene, non-owning.
    engine::CharacterMover* characterMovement = nullptr;
    // Seconds a turn toward a new facing takes, >= 0; taken at Init.
    float rotationRate = 0.1f;
    // m/s, >= 0: the mover's cap, read every frame, and the full-deflection speed, taken at
    // Init.
    float maxSpeed = 5.0f;
    float acceleration = 20.0f;           // m/s², speeding up while grounded, >= 0
    float deceleration = 20.0f;           // m/s², slowing down while grounded, >= 0
    float groundFriction = 8.0f;          // 1/s, friction and braking friction grounded, >= 0
    float airFriction = 0.5f;             // 1/s, friction and braking friction airborne, >= 0
    float minJoystickDeltaToMove = 0.3f;  // deflection 0..1 below which the character stands

private:
    engine::Routine MoveRoutine();
    void Move(glm::vec2 direction);
    void Look(glm::vec2 direction);
    // The heading of the scene's main camera, degrees; 0 while there is none.
    float CameraHeading() const;
    void LeaveJoystick();

    // Run-time state, fresh in a copy.
    engine::NotCloned<bool> _isMove;
    engine::NotCloned<engine::Joystick*> _joystick;
    engine::NotCloned<engine::Transform*> _transform;
    engine::NotCloned<engine::Handle<engine::Behaviour>> _owner;
    engine::NotCloned<engine::TweenHandle> _rotateTweener;
    engine::NotCloned<float> _speed;       // m/s at full deflection
    engine::NotCloned<float> _rotateRate;  // seconds per turn
    engine::NotCloned<bool> _hasControll;
    engine::NotCloned<engine::RoutineHandle> _moveRoutine;
    engine::NotCloned<engine::SubscriptionId> _dragStartId;
    engine::NotCloned<engine::SubscriptionId> _dragEndId;
};
