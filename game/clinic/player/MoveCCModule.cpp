#include "game/clinic/player/MoveCCModule.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Assert.h"
#include "engine/input/Joystick.h"
#include "engine/object/Behaviour.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/SimpleMoveParams.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenManager.h"
#include "game/services/messages/ScreenMessageController.h"

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};  // m/s²
// Shorter facing vectors have no usable direction.
constexpr float kMinFacingLength = 1e-5f;
// Below this product of lengths the angle between two vectors is taken as 0.
constexpr float kMinAngleDenominator = 1e-15f;
// Degrees; a smaller difference in facing starts no turn.
constexpr float kMinTurnDegrees = 0.000001f;

glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kMinFacingLength ? v / length : glm::vec3(0.0f);
}

// Unsigned angle in degrees, 0..180. The cosine is clamped because rounding can push it
// past ±1 for nearly parallel vectors, where acos would give a NaN.
float AngleDegrees(glm::vec3 from, glm::vec3 to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kMinAngleDenominator) {
        return 0.0f;
    }
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

}  // namespace

MoveCCModule::~MoveCCModule() {
    if (engine::Behaviour* owner = _owner->Get()) {
        owner->StopRoutine(*_moveRoutine);
    }
    LeaveJoystick();
    _rotateTweener->Kill();
}

void MoveCCModule::Init(engine::Joystick& joystick, engine::Behaviour& owner) {
    ENGINE_ASSERT(characterMovement != nullptr,
                  "MoveCCModule::Init: characterMovement is not set; the scene must give the "
                  "player's CharacterMover");
    if (engine::Behaviour* previous = _owner->Get()) {
        previous->StopRoutine(*_moveRoutine);
    }
    // A second Init would otherwise leave the first subscriptions behind: every drag start
    // would then log twice, and a joystick swapped out would still steer the character.
    LeaveJoystick();

    _joystick = &joystick;
    _owner = engine::MakeHandle(owner);
    _transform = &owner.GetTransform();
    _hasControll = false;
    _isMove = false;

    _dragStartId = joystick.OnDragStart.Subscribe([this] {
        _hasControll = true;
        Korvan::Screen::ScreenMessageController::ScreenLog("Start Move");
    });
    _dragEndId = joystick.OnDragEnd.Subscribe([this] { StopMove(); });

    _speed = maxSpeed;
    _rotateRate = rotationRate;

    // One tween for every turn of the game: LookTo re-aims and restarts it, so steering
    // never builds a tween. It turns on physics steps, in step with the mover.
    if (!_rotateTweener->IsActive()) {
        engine::Transform& character = **_transform;
        _rotateTweener = owner.GetScene()
                             .GetModule<engine::TweenManager>()
                             .LookAt(character, character.GetPosition() + character.Forward(),
                                     *_rotateRate, engine::LookAxis::Free, kWorldUp)
                             .SetEase(engine::Ease::Linear)
                             .SetUpdate(engine::TweenUpdate::PhysicsStep)
                             .SetAutoKill(false)
                             .Pause();
    }

    _moveRoutine = owner.StartRoutine(MoveRoutine());
}

void MoveCCModule::LookTo(glm::vec3 lookTarget) {
    // From the current rotation, so a turn re-aimed halfway carries on from where the
    // character faces instead of jumping back to where the last turn began.
    _rotateTweener->ChangeEndValue(lookTarget, true).SetDuration(*_rotateRate).Restart();
}

void MoveCCModule::StopMove() {
    _hasControll = false;
}

void MoveCCModule::SetCharacteristics(float moveSpeed, float rotateRate) {
    _speed = moveSpeed;
    _rotateRate = rotateRate;
}

void MoveCCModule::RemapReferences(const engine::CloneMap& map) {
    map.Remap(characterMovement);
}

engine::Routine MoveCCModule::MoveRoutine() {
    for (;;) {
        // While the mover is disabled the stick does nothing at all: no move, no turn and
        // no events, so whatever disabled it has the character to itself.
        if (characterMovement->IsEnabled()) {
            const glm::vec2 direction = *_hasControll ? (*_joystick)->Direction() : glm::vec2(0.0f);
            Move(direction);
            Look(direction);
        }
        co_await engine::NextFrame();
    }
}

void MoveCCModule::Move(glm::vec2 direction) {
    const bool moving = glm::length(direction) >= minJoystickDeltaToMove;
    if (moving != *_isMove) {
        _isMove = moving;
        if (moving) {
            OnStartMove.Invoke();
        } else {
            OnStopMove.Invoke();
        }
    }

    glm::vec3 desiredVelocity(0.0f);
    if (moving) {
        // Up the screen is away from the camera: the stick's axes turn with its heading.
        const glm::quat heading = glm::angleAxis(glm::radians(CameraHeading()), kWorldUp);
        desiredVelocity = heading * glm::vec3(direction.x * *_speed, 0.0f, direction.y * *_speed);
        OnMove.Invoke(glm::length(characterMovement->GetVelocity()));
    }

    // Airborne, nothing steers: the character keeps the speed it left the ground with,
    // worn down only by the light air friction, while gravity pulls it down.
    const bool grounded = characterMovement->IsGrounded();
    engine::SimpleMoveParams params;
    params.desiredVelocity = desiredVelocity;
    params.maxSpeed = maxSpeed;
    params.acceleration = grounded ? acceleration : 0.0f;
    params.deceleration = grounded ? deceleration : 0.0f;
    params.friction = grounded ? groundFriction : airFriction;
    params.brakingFriction = params.friction;
    params.gravity = kGravity;
    params.horizontalOnly = true;
    params.timeStep = (*_transform)->GetGameObject().GetScene().GetTime().deltaTime;
    characterMovement->SimpleMove(params);
}

void MoveCCModule::Look(glm::vec2 direction) {
    // Released or centred: the character keeps facing where it last turned.
    if (direction.x == 0.0f && direction.y == 0.0f) {
        return;
    }
    // The stick's axes are taken as world X and Z here, without the camera heading Move
    // turns them by. The two agree only while the camera's heading is 0; under another
    // heading the character walks one way and faces another. Kept so until the camera
    // framing settles whether facing should turn with the heading too.
    const glm::vec3 facing = NormalizedOrZero(glm::vec3(direction.x, 0.0f, direction.y));
    const engine::Transform& character = **_transform;
    if (std::abs(AngleDegrees(facing, character.Forward())) > kMinTurnDegrees) {
        LookTo(character.GetPosition() + facing);
    }
}

float MoveCCModule::CameraHeading() const {
    // Without a camera (headless tools, a scene still loading) the stick's axes are the
    // world's: heading 0, up the stick along +Z.
    const engine::Camera* camera = engine::Camera::Main((*_transform)->GetGameObject().GetScene());
    return camera != nullptr ? camera->Heading() : 0.0f;
}

void MoveCCModule::LeaveJoystick() {
    if (engine::Joystick* joystick = *_joystick) {
        joystick->OnDragStart.Unsubscribe(*_dragStartId);
        joystick->OnDragEnd.Unsubscribe(*_dragEndId);
    }
    _joystick = nullptr;
}
