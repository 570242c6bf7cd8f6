#include "game/actors/movement/PathfindingMoveModule.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/math/GroundPlane.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/PathResult.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/SimpleMoveParams.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/movement/HeldUpWatch.h"
#include "game/actors/movement/PathSteering.h"
#include "game/base/utils/DebugX.h"
#include "game/base/utils/Extansions.h"

namespace Game::People::Module {
namespace {

constexpr glm::vec4 kYellow = Korvan::DebugX::Yellow;  // tag FFEB04
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCyan{0.0f, 1.0f, 1.0f, 1.0f};

constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};  // units/s²
// Units per second; a change of the walking speed by no more than this is not reported.
constexpr float kSpeedChangeToReport = 0.1f;

}  // namespace

void PathfindingMoveModule::Init() {
    ENGINE_ASSERT(moveController != nullptr,
                  "PathfindingMoveModule::Init: moveController is not set; the scene must give "
                  "the person's CharacterMover");
    ENGINE_ASSERT(rVO_Controller != nullptr,
                  "PathfindingMoveModule::Init: rVO_Controller is not set; the scene must give "
                  "the person's AvoidanceAgent");
    ENGINE_ASSERT(seeker != nullptr,
                  "PathfindingMoveModule::Init: seeker is not set; the scene must give the "
                  "person's PathRequester");
    _state->_maxSpeed = speed;
    _state->_waitForStopOnce = std::make_shared<YieldSimpleEvent>();
}

void PathfindingMoveModule::SetTarget(std::optional<MoveTargetPoint> target, float targetAvoidance,
                                      std::optional<float> notMoveDistanceOverride) {
    MoveState& state = *_state;
    if (!state._enable) {
        return;
    }
    if (logEvents) {
        SendMessage("Set Target", kYellow);
    }
    StopRoutine(state._moveCor);
    state._lookAtTween.Kill();
    ++state._moveNumber;
    state._pathIsComplete = false;
    state._canMove = true;
    // _wasMove is kept: a new target given while walking goes on with the same walk.
    state._moveCor =
        StartRoutine(MoveRoutine(std::move(target), targetAvoidance, notMoveDistanceOverride));
}

void PathfindingMoveModule::SetMovableTarget(engine::Transform* movableTarget, float targetTrashold,
                                             float targetAvoidance) {
    if (!_state->_enable) {
        return;
    }
    StopRoutine(_state->_moveToMovableTargetCor);
    if (movableTarget != nullptr) {
        _state->_moveToMovableTargetCor = StartRoutine(MoveToMovableTargetRoutine(
            movableTarget->GetGameObject().GetHandle(), targetTrashold, targetAvoidance));
    }
}

void PathfindingMoveModule::StopMove(bool completelly) {
    MoveState& state = *_state;
    if (logEvents) {
        SendMessage(completelly ? "Stop move COMPLETELY" : "Stop move ", kYellow);
    }
    if (completelly) {
        StopRoutine(state._moveToMovableTargetCor);
        StopRoutine(state._moveCor);
        state._lookAtTween.Kill();
        ReleasePath();
        ++state._moveNumber;
    } else if (!state._pathIsComplete) {
        state._canMove = false;
    }
}

void PathfindingMoveModule::SetEnable(bool enable) {
    _state->_enable = enable;
    if (!enable) {
        StopMove(true);
    }
    moveController->SetEnabled(enable);
    rVO_Controller->SetEnabled(enable);
}

void PathfindingMoveModule::SetSpeed(float newSpeed) {
    _state->_maxSpeed = newSpeed;
}

void PathfindingMoveModule::LookAt(glm::vec3 lookTarget) {
    _state->_lookAtTween.Kill();
    _state->_lookAtTween = StartTurn(lookTarget);
}

void PathfindingMoveModule::ClearSubscribes() {
    OnStartMove.Clear();
    OnChangeSpeed.Clear();
    OnEndMove.Clear();
    OnSendMessage.Clear();
}

engine::RoutineWait PathfindingMoveModule::WaitForCompletePath() const {
    return engine::Until([module = engine::MakeHandle(*this)] {
        const PathfindingMoveModule* self = module.Get();
        return self == nullptr || self->_state->_pathIsComplete;
    });
}

engine::SubscriptionId PathfindingMoveModule::WriteMessagesTo(engine::Log& log) {
    return OnSendMessage.Subscribe([&log](const std::string& message) { log.Info(message); });
}

void PathfindingMoveModule::Update() {
    WatchForStuck();
    // Before the frame routines: while a move routine runs (waiting for a path included)
    // the travel routine alone decides what the mover does.
    if (!_state->_moveCor.IsRunning() && _state->_enable && moveController != nullptr) {
        Drive(glm::vec3(0.0f));
    }
}

void PathfindingMoveModule::WatchForStuck() {
    MoveState& state = *_state;
    const glm::vec3 position = GetTransform().GetPosition();
    const engine::Time& time = GetScene().GetTime();
    // A give-up that its owner follows with a new target is still meaning to walk (that is
    // how a blocked person retries), so the short stands between moves do not reset it.
    if (engine::GroundDistance(position, state._stuckAnchor) > _stuckRadius ||
        state._stuckResting > _stuckRestSeconds) {
        state._stuckAnchor = position;
        state._stuckMeaning = 0.0;
        state._stuckResting = 0.0;
        state._stuckReported = false;
    }
    if (!state._moveCor.IsRunning()) {
        state._stuckResting += time.deltaTime;
        return;
    }
    state._stuckResting = 0.0;
    state._stuckMeaning += time.deltaTime;
    if (!state._stuckReported && state._stuckMeaning > _stuckSeconds) {
        state._stuckReported = true;
        GetScene().GetLog().Error(fmt::format(
            "PathfindingMoveModule: '{}' has meant to walk for {:.0f} s and stands at ({:.1f}, "
            "{:.1f}, {:.1f})",
            GetGameObject().GetName(), state._stuckMeaning, position.x, position.y, position.z));
    }
}

void PathfindingMoveModule::OnDestroy() {
    // The turn's completion and the path's claim both point back here; neither may outlive
    // the component (its object, and so the tween, may well stay).
    _state->_lookAtTween.Kill();
    ReleasePath();
}

void PathfindingMoveModule::RemapReferences(const engine::CloneMap& map) {
    map.Remap(moveController);
    map.Remap(rVO_Controller);
    map.Remap(seeker);
}

engine::Routine PathfindingMoveModule::MoveRoutine(std::optional<MoveTargetPoint> target,
                                                   float targetAvoidance,
                                                   std::optional<float> notMoveDistanceOverride) {
    if (!target.has_value()) {
        GetScene().GetLog().Error("Target is NULL!");
        co_return;
    }
    const std::uint64_t move = _state->_moveNumber;
    co_await engine::Until([this] { return _state->_canSearchAgain; });
    RecalculatePath(target->MovePosition);
    co_await engine::Until([this] { return _state->_canSearchAgain; });
    co_await TravelRoutine(*target, targetAvoidance, notMoveDistanceOverride, move);
}

engine::Routine PathfindingMoveModule::TravelRoutine(MoveTargetPoint target, float targetAvoidance,
                                                     std::optional<float> notMoveDistanceOverride,
                                                     std::uint64_t move) {
    MoveState& state = *_state;
    // No usable path (the request failed, or an answer without both ends): the move ends
    // at once as if the target were in range, with the turn and, for a walk under way, its
    // OnEndMove, so that nobody waits for a walk that cannot happen. Retrying would need a
    // change in the mesh the module cannot know about; the owner's next SetTarget retries.
    const bool hasPath = HasUsablePath();
    if (hasPath) {
        glm::vec3 waypoint;
        state._remainingDistance = CalculateRemainingDistance(waypoint);
    } else {
        state._remainingDistance = 0.0f;
    }
    const float startDistance = notMoveDistanceOverride.value_or(notMoveDistance);
    if (logProccess) {
        SendMessage(fmt::format("Remaining Distance: {}", state._remainingDistance), kGreen);
    }
    if (!hasPath || state._remainingDistance <= startDistance + targetAvoidance) {
        if (logEvents) {
            SendMessage(hasPath ? "Target in range. Not move" : "No path. Not move", kYellow);
        }
        EndMove(target, state._wasMove, move, hasPath);
        co_return;
    }
    if (logEvents) {
        SendMessage(state._wasMove ? "Continue move" : "Start move", kGreen);
    }
    if (!state._wasMove) {
        state._wasMove = true;
        OnStartMove.Invoke();
        if (IsSuperseded(move)) {
            co_return;
        }
    }

    const engine::Time& time = GetScene().GetTime();
    glm::vec3 lastPosition = GetTransform().GetPosition();
    float standingTime = 0.0f;
    HeldUpWatch heldUp(targetAvoidance + kHeldUpReach, kHeldUpProgress, kHeldUpSeconds);
    for (;;) {
        if (!(state._remainingDistance > trashold + targetAvoidance && state._canMove)) {
            EndMove(target, state._wasMove, move, true);
            co_return;
        }
        if (heldUp.Update(state._remainingDistance, time.time)) {
            if (logEvents) {
                SendMessage("Held up a step short", kMagenta);
            }
            EndMove(target, state._wasMove, move, true);
            co_return;
        }
        if (time.time >= state._nextRepath && state._canSearchAgain) {
            // Steering goes on along the old waypoints until the answer is in.
            RecalculatePath(target.MovePosition);
        }
        const glm::vec3 delta = GetMovementDelta();
        // An OnChangeSpeed handler may have given a new target: that move steers now.
        if (IsSuperseded(move)) {
            co_return;
        }
        MoveAgent(delta);

        co_await engine::NextFrame();

        // Stuck test, on x and z only: sinking or snapping onto the floor is no progress.
        const glm::vec3 position = GetTransform().GetPosition();
        const float moved = engine::GroundDistance(position, lastPosition);
        lastPosition = position;
        if (moved < time.deltaTime * _notMoveDelta) {
            standingTime += time.deltaTime;
            if (standingTime >= _maxNotMoveTime) {
                if (logEvents) {
                    SendMessage("Long move time!", kMagenta);
                }
                EndMove(target, state._wasMove, move, false);
                co_return;
            }
        } else {
            standingTime = 0.0f;
        }
    }
}

engine::Routine PathfindingMoveModule::MoveToMovableTargetRoutine(
    engine::Handle<engine::GameObject> movableTarget, float targetTrashold, float targetAvoidance) {
    // Every wait may outlive the target's object: once it is gone there is nothing left to
    // follow, and the routine ends instead of reading a transform that no longer exists.
    for (;;) {
        if (!movableTarget) {
            co_return;
        }
        const glm::vec3 aim = Korvan::Extansions::GetXZPosition(movableTarget->GetTransform());
        SetTarget(MoveTargetPoint(aim, aim), targetAvoidance);
        co_await engine::WaitForSeconds(minTimeToRepath);

        bool targetHasShifted = false;
        bool zeroMoveBreaking = false;
        for (;;) {
            if (!movableTarget) {
                co_return;
            }
            const glm::vec3 here = Korvan::Extansions::GetXZPosition(GetTransform());
            const glm::vec3 there =
                Korvan::Extansions::GetXZPosition(movableTarget->GetTransform());
            if (glm::distance(here, there) <= targetAvoidance) {
                StopMove(false);
                break;
            }
            if (glm::distance(aim, there) > targetTrashold) {
                targetHasShifted = true;
                break;
            }
            if (!_state->_canMove) {
                zeroMoveBreaking = true;
                break;
            }
            co_await engine::NextPhysicsStep();
        }

        if (!targetHasShifted || zeroMoveBreaking) {
            if (logEvents) {
                SendMessage("Wait for shifted", kMagenta);
            }
            // Made before the co_await rather than inside it: g++ 12 destroys a lambda
            // temporary of a co_await expression twice when its captures have destructors
            // (the handle here), which frees the handle's life token under the routine.
            const engine::RoutineWait shifted =
                engine::Until([this, movableTarget, aim, targetTrashold, targetAvoidance] {
                    if (!movableTarget) {
                        return true;
                    }
                    const glm::vec3 there =
                        Korvan::Extansions::GetXZPosition(movableTarget->GetTransform());
                    const glm::vec3 here = Korvan::Extansions::GetXZPosition(GetTransform());
                    return glm::distance(aim, there) > targetTrashold &&
                           glm::distance(here, there) > targetAvoidance;
                });
            co_await shifted;
            if (!movableTarget) {
                co_return;
            }
        }
        if (logEvents) {
            SendMessage("Target has shifted", kMagenta);
        }
    }
}

void PathfindingMoveModule::EndMove(const MoveTargetPoint& target, bool wasMove, std::uint64_t move,
                                    bool arrived) {
    MoveState& state = *_state;
    ReleasePath();
    state._remainingDistance = 0.0f;
    if (std::abs(state._lastSpeed) > kSpeedChangeToReport) {
        OnChangeSpeed.Invoke(0.0f);
    }
    state._lastSpeed = 0.0f;
    // A handler that gave a new target has taken over: this move must not touch that one's
    // _canMove or its turn.
    if (IsSuperseded(move)) {
        return;
    }
    state._canMove = false;
    state._lastMoveArrived = arrived;
    state._lookAtTween.Kill();
    if (logEvents) {
        SendMessage("Begin end move", kGreen);
    }
    state._lookAtTween =
        StartTurn(target.LookTarget).OnComplete([this, wasMove] { CompleteEndMove(wasMove); });
}

void PathfindingMoveModule::CompleteEndMove(bool wasMove) {
    MoveState& state = *_state;
    // The move's state is settled before OnEndMove runs: a handler that at once gives the
    // next target must find its own move incomplete afterwards, and its walk starting
    // afresh with OnStartMove, instead of having both overwritten when it returns.
    if (wasMove) {
        if (state._waitForStopOnce) {
            state._waitForStopOnce->Invoke();
        }
        state._wasMove = false;
    }
    state._pathIsComplete = true;
    if (wasMove) {
        OnEndMove.Invoke();
        if (logEvents) {
            SendMessage("End move", kGreen);
        }
    }
}

engine::TweenHandle PathfindingMoveModule::StartTurn(glm::vec3 lookTarget) {
    return GetScene()
        .GetModule<engine::TweenManager>()
        .LookAt(GetTransform(), lookTarget, endMoveRotationSpeed, engine::LookAxis::Vertical)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear);
}

void PathfindingMoveModule::RecalculatePath(glm::vec3 target) {
    MoveState& state = *_state;
    if (logProccess) {
        SendMessage("Recalculate Path...", kYellow);
    }
    state._canSearchAgain = false;
    engine::Scene& scene = GetScene();
    state._nextRepath =
        scene.GetTime().time + repathRate * (scene.GetRandom().Range(0.0f, 1.0f) + 0.5f);
    // Through a handle: the requester may outlive this component and still answer.
    seeker->StartPath(GetTransform().GetPosition(), target,
                      [module = engine::MakeHandle(*this)](engine::PathResult& path) {
                          if (PathfindingMoveModule* self = module.Get()) {
                              self->OnRecalculatePathComplete(path);
                          }
                      });
}

void PathfindingMoveModule::OnRecalculatePathComplete(engine::PathResult& path) {
    MoveState& state = *_state;
    if (logProccess) {
        SendMessage("Path recalculated!", kGreen);
    }
    ReleasePath();
    state._canSearchAgain = true;
    state._path = &path;
    path.Claim(this);
    state._wp = 0;
    // A failed answer leaves no waypoints: the person stands (and, mid-walk, gives up after
    // standing for _maxNotMoveTime, as for any block). An answer without both ends is no
    // better, since steering needs a segment to walk along.
    if (path.error || path.vectorPath.size() < 2) {
        state._vectorPath.clear();
        if (logProccess && path.error) {
            SendMessage("Path failed: " + path.errorMessage, kMagenta);
        }
        return;
    }
    state._vectorPath.assign(path.vectorPath.begin(), path.vectorPath.end());
    if (!(moveNextDist > 0.0f)) {
        return;
    }
    state._wp = PathSteering::CatchUp(state._vectorPath, state._wp, path.originalStartPoint,
                                      GetTransform().GetPosition(), moveNextDist,
                                      rVO_Controller->GetMovementPlane());
}

void PathfindingMoveModule::ReleasePath() {
    if (engine::PathResult* path = std::exchange(_state->_path, nullptr)) {
        path->Release(this);
    }
}

float PathfindingMoveModule::CalculateRemainingDistance(glm::vec3& waypoint) {
    const PathSteering::SteeringPoint point = PathSteering::CalculateRemainingDistance(
        _state->_vectorPath, _state->_wp, GetTransform().GetPosition(), moveNextDist,
        rVO_Controller->GetMovementPlane());
    waypoint = point.waypoint;
    return point.remainingDistance;
}

glm::vec3 PathfindingMoveModule::GetMovementDelta() {
    MoveState& state = *_state;
    const glm::vec3 position = GetTransform().GetPosition();
    if (HasUsablePath()) {
        glm::vec3 waypoint;
        state._remainingDistance = CalculateRemainingDistance(waypoint);
        const glm::vec3 direction = PathSteering::Direction(waypoint - position);
        const float walkingSpeed =
            PathSteering::SpeedFactor(state._remainingDistance, slowdownDistance) * state._maxSpeed;
        if (std::abs(state._lastSpeed - walkingSpeed) > kSpeedChangeToReport) {
            // A maximum speed of 0 (SetSpeed(0) mid-walk) reports standing, not 0 / 0.
            OnChangeSpeed.Invoke(state._maxSpeed > 0.0f ? walkingSpeed / state._maxSpeed : 0.0f);
        }
        state._lastSpeed = walkingSpeed;
        rVO_Controller->SetTarget(position + direction * state._remainingDistance, walkingSpeed,
                                  state._maxSpeed);
    } else {
        rVO_Controller->SetTarget(position, state._maxSpeed, state._maxSpeed);
    }
    return rVO_Controller->CalculateMovementDelta(GetScene().GetTime().deltaTime);
}

void PathfindingMoveModule::MoveAgent(glm::vec3 movementDelta) {
    engine::Transform& transform = GetTransform();
    if (const std::optional<glm::quat> turned = PathSteering::TurnTowards(
            transform.GetRotation(), movementDelta, GetScene().GetTime().deltaTime,
            moveRotationSpeed, rVO_Controller->GetMovementPlane())) {
        transform.SetRotation(*turned);
    }
    // The walking speed is the one steering worked out, unless the agent asked for less.
    // Taking its direction alone at the planned speed undoes the dodge whenever the dodge is
    // to slow down or wait: two persons crossing at right angles then walk into each other
    // and on side by side, bodies overlapping (see avoidanceSetsSpeed). Unhindered, the
    // agent's delta is a frame at the planned speed, so this changes nothing there.
    const float deltaTime = GetScene().GetTime().deltaTime;
    const float agentSpeed = deltaTime > 0.0f ? glm::length(movementDelta) / deltaTime : 0.0f;
    const float walkingSpeed =
        avoidanceSetsSpeed ? std::min(_state->_lastSpeed, agentSpeed) : _state->_lastSpeed;
    Drive(PathSteering::Direction(movementDelta) * walkingSpeed);
}

void PathfindingMoveModule::Drive(glm::vec3 desiredVelocity) {
    const bool grounded = moveController->IsGrounded();
    engine::SimpleMoveParams params;
    params.desiredVelocity = desiredVelocity;
    params.maxSpeed = _state->_maxSpeed;
    params.acceleration = grounded ? acceleration : 0.0f;
    params.deceleration = grounded ? deceleration : 0.0f;
    params.friction = grounded ? groundFriction : airFriction;
    params.brakingFriction = params.friction;
    params.gravity = kGravity;
    params.horizontalOnly = true;
    params.timeStep = 0.0f;
    // Avoidance bends the way without seeing the floor's edges: a person dodging beside
    // one must not walk off it.
    params.stopAtLedges = true;
    moveController->SimpleMove(params);
}

void PathfindingMoveModule::SendMessage(std::string_view message, glm::vec4 colour) {
    OnSendMessage.Invoke(Korvan::DebugX::ColorPart("[MoveModule]", kCyan) + ": " +
                         Korvan::DebugX::ColorPart(message, colour));
}

}  // namespace Game::People::Module
