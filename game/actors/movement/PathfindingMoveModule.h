#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenHandle.h"
#include "game/actors/movement/MoveTargetPoint.h"
#include "game/base/utils/YieldSimpleEvent.h"

namespace engine {
class AvoidanceAgent;
class CharacterMover;
class CloneMap;
class GameObject;
class Log;
class PathRequester;
class PathResult;
class Transform;
}  // namespace engine

namespace Game::People::Module {

// Walks a non-player person (a visitor, an assistant bot) to a target on the navigation
// mesh: asks the path requester for a path, steers along it every frame through the
// avoidance agent and the character mover, gives up when the person stands stuck, counts a
// walk held up a step short of its end as arrived, and on arrival turns the person to face
// the target's look point. Owners drive the walk animation from its events and wait for a
// move with WaitForCompletePath.
//
// A move goes: waiting for a path -> travelling (one round per frame) -> ending (the final
// turn) -> complete. A new SetTarget at any point abandons the move under way and its turn,
// without end events, and starts over; a chain of targets given while walking is one walk
// for the events (one OnStartMove at the first, one OnEndMove after the last).
//
// Frame order. The idle drive (brake and stay grounded while no move runs) is in Update;
// the travel routine resumes after every behaviour's Update, path answers arrive after the
// routines (NavMeshWorld), and the final turn is a frame tween (after those). So in the
// frame a move ends the mover is not driven at all, and the idle drive takes over from the
// next frame on.
//
// The owner calls Init once, then subscribes to the events. The three sibling components
// must be set in the scene (asserted by Init).
class PathfindingMoveModule final : public engine::Cloneable<PathfindingMoveModule> {
public:
    using MoveTargetPoint = Korvan::Types::MoveTargetPoint;

    // A walk whose path left stays within kHeldUpReach units (beyond the target's
    // avoidance) of its end for kHeldUpSeconds without getting kHeldUpProgress units closer
    // is held up there (HeldUpWatch): it ends as arrived, as near as the target can be had.
    static constexpr float kHeldUpReach = 1.0f;
    static constexpr float kHeldUpProgress = 0.1f;
    static constexpr double kHeldUpSeconds = 2.0;

    // Takes the walking speed (`speed`) and makes a fresh WaitForStopOnce.
    void Init();
    // Starts a move to target's MovePosition, ending in range when the path left is within
    // targetAvoidance (units, >= 0) plus `trashold`. A move does not start at all when the
    // path is within notMoveDistanceOverride (units; the `notMoveDistance` setting when not
    // given) plus targetAvoidance; the person then only turns. A missing target is reported
    // to the engine log and nothing moves. Ignored while disabled (SetEnable(false)).
    void SetTarget(std::optional<MoveTargetPoint> target, float targetAvoidance,
                   std::optional<float> notMoveDistanceOverride = std::nullopt);
    // Follows a moving transform: walks to where it is, re-aims (after at least
    // minTimeToRepath) once it has moved more than targetTrashold units from the aim point,
    // and stops within targetAvoidance units of it. Null stops following. The following
    // ends on its own only if the target's object is destroyed (the move under way then
    // finishes as usual).
    void SetMovableTarget(engine::Transform* movableTarget, float targetTrashold,
                          float targetAvoidance);
    // Completely: stops following and the move at once, with its turn, and fires nothing.
    // Softly: a move under way ends at its next round as if arrived (turn and events
    // included); after a complete move it changes nothing.
    void StopMove(bool completelly);
    // Disabling stops the move completely; the character mover and the avoidance agent
    // are switched with the module, and SetTarget is ignored while disabled.
    void SetEnable(bool enable);
    // Units per second, >= 0: the walking speed from now on (also for the move under way).
    void SetSpeed(float newSpeed);
    // Turns to face the point about the vertical axis at endMoveRotationSpeed.
    void LookAt(glm::vec3 lookTarget);
    // Removes every subscriber of the four events (a log writer included).
    void ClearSubscribes();

    // A wait that holds until the latest move has completely ended (arrived or given up,
    // and turned). Each call makes a new one. It also ends if the module is destroyed, so
    // a waiter never waits on something that is gone.
    engine::RoutineWait WaitForCompletePath() const;
    // A move is under way: from SetTarget (waiting for its path included) until it arrives
    // or gives up; the final turn is not part of it. It tells a person who means to walk
    // from one who stands (arrived, or given up short of the target).
    bool HasMoveUnderWay() const { return _state->_moveCor.IsRunning(); }
    // Whether the latest move that ended got to its target (found it in range at once, or
    // was held up a step short of it); false when it was given up: no path, or standing
    // still. Owners that must be there ask again.
    bool LastMoveArrived() const { return _state->_lastMoveArrived; }
    // Units, >= 0, planar: the path left of the move under way; 0 after a move ends.
    float RemainingDistance() const { return _state->_remainingDistance; }
    // Units per second, >= 0: the walking speed steering last set.
    float CurrentSpeed() const { return _state->_lastSpeed; }
    // Marked each time a move in which the person really walked ends; never cleared. Null
    // before Init; shared so that a waiter may keep it however long it waits.
    std::shared_ptr<const YieldSimpleEvent> WaitForStopOnce() const {
        return _state->_waitForStopOnce;
    }

    // Nobody writes the diagnostic messages anywhere by default. This subscribes a writer
    // that puts each one in the log as an info line (colour tags kept); unsubscribe it from
    // OnSendMessage with the id returned. The log must outlive the subscription.
    engine::SubscriptionId WriteMessagesTo(engine::Log& log);

    engine::Event<> OnStartMove;  // a standing person starts walking
    // The walking speed changed by more than 0.1 units/s since the previous frame, or a
    // move ended while walking faster than that (then 0). The argument is the new speed
    // over the maximum speed, 0..1; CurrentSpeed still gives the old speed meanwhile.
    engine::Event<float> OnChangeSpeed;
    engine::Event<> OnEndMove;  // a move in which the person walked has ended and turned
    // A diagnostic message, colour-tagged: "[MoveModule]: " and the message.
    engine::Event<const std::string&> OnSendMessage;

    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Settings, set per instance in the scene.
    float moveRotationSpeed = 5.0f;     // 1/s, >= 0: share of the turn to the heading per second
    float endMoveRotationSpeed = 5.0f;  // degrees per second, > 0: final turn and LookAt
    float speed = 5.0f;                 // units per second, >= 0: walking speed, taken by Init
    float trashold = 0.1f;              // units, >= 0: arrival tolerance beyond the avoidance
    float notMoveDistance = 0.1f;       // units, >= 0: closer than this (+ avoidance) no walk
    engine::CharacterMover* moveController = nullptr;  // on the same object, non-owning
    float acceleration = 20.0f;                        // units/s², >= 0, while grounded
    float deceleration = 20.0f;                        // units/s², >= 0, while grounded
    float groundFriction = 8.0f;                       // 1/s, >= 0, while grounded
    float airFriction = 0.5f;                          // 1/s, >= 0, while airborne
    engine::AvoidanceAgent* rVO_Controller = nullptr;  // on the same object, non-owning
    engine::PathRequester* seeker = nullptr;           // on the same object, non-owning
    float moveNextDist = 1.0f;      // units, look-ahead radius; <= 0 skips the catch-up
    float slowdownDistance = 1.0f;  // units; slower over this last stretch; 0: never slower
    float repathRate = 1.0f;        // seconds, >= 0: mean time between path refreshes
    float minTimeToRepath = 0.5f;   // seconds, >= 0: pause after each re-aim at a moving target
    // Editor-only colour (r, g, b, a in 0..1) of the line to the steering point; nothing
    // draws it at run time.
    glm::vec4 pathColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool logProccess = true;  // send messages about path work
    bool logEvents = true;    // send messages about move events

    // How MoveAgent drives. On (always, in the game): at the walking speed steering planned,
    // or slower when the avoidance agent slows down to give way. Off: the agent's direction
    // alone at the planned speed, which undoes every dodge that is a slowdown, so that two
    // persons crossing walk into each other and on side by side, overlapping. Not a scene
    // setting: it is there so the two can be compared.
    bool avoidanceSetsSpeed = true;

private:
    // Seconds of standing still after which a move is given up.
    static constexpr float _maxNotMoveTime = 0.7f;
    // Units per second below which the person counts as standing still.
    static constexpr float _notMoveDelta = 0.1f;
    // A person that has meant to walk for this long (seconds, counted while a move is under
    // way) without getting further than _stuckRadius (units) from one spot is stuck, which
    // the log reports as an error once. Standing without a move for _stuckRestSeconds is a
    // rest, not a block, and starts the count afresh.
    static constexpr double _stuckSeconds = 60.0;
    static constexpr float _stuckRadius = 0.5f;
    static constexpr double _stuckRestSeconds = 5.0;

    // Run-time state: a copy of the component starts from these values, never from the
    // original's (its routines, tween and claimed path are the original's alone).
    struct MoveState {
        engine::TweenHandle _lookAtTween;
        double _nextRepath = 0.0;  // game seconds
        bool _canSearchAgain = true;
        engine::PathResult* _path = nullptr;  // claimed by this component while set
        std::vector<glm::vec3> _vectorPath;   // empty: no usable path
        int _wp = 0;
        float _lastSpeed = 0.0f;
        engine::RoutineHandle _moveCor;
        engine::RoutineHandle _moveToMovableTargetCor;
        float _maxSpeed = 0.0f;
        bool _pathIsComplete = false;
        bool _wasMove = false;
        bool _canMove = false;
        bool _enable = true;
        bool _lastMoveArrived = false;
        float _remainingDistance = 0.0f;
        std::shared_ptr<YieldSimpleEvent> _waitForStopOnce;
        // Counts SetTarget and complete stops, so code that raised an event can tell
        // whether a handler has started another move meanwhile.
        std::uint64_t _moveNumber = 0;
        // Where the person was when it last got somewhere; how long it has meant to walk
        // from there and stood without a move since (game seconds); whether it was reported.
        glm::vec3 _stuckAnchor{0.0f};
        double _stuckMeaning = 0.0;
        double _stuckResting = 0.0;
        bool _stuckReported = false;
    };

    engine::Routine MoveRoutine(std::optional<MoveTargetPoint> target, float targetAvoidance,
                                std::optional<float> notMoveDistanceOverride);
    engine::Routine TravelRoutine(MoveTargetPoint target, float targetAvoidance,
                                  std::optional<float> notMoveDistanceOverride, std::uint64_t move);
    engine::Routine MoveToMovableTargetRoutine(engine::Handle<engine::GameObject> movableTarget,
                                               float targetTrashold, float targetAvoidance);
    void EndMove(const MoveTargetPoint& target, bool wasMove, std::uint64_t move, bool arrived);
    void CompleteEndMove(bool wasMove);
    engine::TweenHandle StartTurn(glm::vec3 lookTarget);
    bool IsSuperseded(std::uint64_t move) const { return _state->_moveNumber != move; }

    void RecalculatePath(glm::vec3 target);
    void OnRecalculatePathComplete(engine::PathResult& path);
    void ReleasePath();
    bool HasUsablePath() const { return _state->_vectorPath.size() >= 2; }
    float CalculateRemainingDistance(glm::vec3& waypoint);
    glm::vec3 GetMovementDelta();
    void MoveAgent(glm::vec3 movementDelta);
    void Drive(glm::vec3 desiredVelocity);

    void SendMessage(std::string_view message, glm::vec4 colour);
    // Reports a person that has meant to walk for _stuckSeconds without getting anywhere.
    void WatchForStuck();

    engine::NotCloned<MoveState> _state;
};

}  // namespace Game::People::Module
