#pragma once

#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/actors/movement/MoveTargetPoint.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

class VisitorController;

// A line of visitors in front of a service point; the reception desk and the cash desk
// each own one. It decides where every visitor in the line stands, moves the line up after
// the owner has taken the first visitor out, keeps late-comers waiting where they are while
// the line is full, and says when the line has grown short. It never serves anybody: the
// owner dequeues the first visitor when its own action completes.
//
// Capacity. With N queuePositions the line holds N visitors: the first at the service
// point, the k-th (k = 2..N) at queuePositions[k - 2]. The last queue position is never
// given to anybody. Visitors that arrive while the line is full, or before Init, wait in
// the overflow and join in arrival order as room is made.
//
// Keeping places. A walk to a place can end short of it: the mover gives up after standing
// still for 0.7 s (another person in the way, a crowd cutting the mesh) and ends the move as
// if it had arrived. The line's own steps send nobody anywhere until the next dequeue, and
// the cash desk dequeues only a first visitor standing within 1 unit of its service point,
// so a first visitor held up short of it would stop the desk and its line for good. Once a
// second the line therefore looks for visitors who stand more than kOffPlaceDistance off
// their places with no walk under way and sends them again. It repairs that state only: a
// visitor whose walk arrived stands within the arrival tolerance (0.1) of its place, and one
// still walking or in a move-up is left alone, so when and where visitors move is otherwise
// exactly as the line's steps say.
//
// The owner calls Init once from its own Init.
class VisitorQueueModule final : public engine::Cloneable<VisitorQueueModule> {
public:
    using MoveTargetPoint = Korvan::Types::MoveTargetPoint;

    // Seconds from a dequeue to the start of the move-up.
    static constexpr float kNextQueueDelay = 0.5f;
    // The move-up raises OnLowVisitors when this many visitors or fewer are left.
    static constexpr int kLowVisitors = 2;
    // Seconds between two looks for visitors who stand away from their place in the line.
    static constexpr float kKeepPlaceInterval = 1.0f;
    // Units on the ground a visitor may stand off its place before it is sent there again.
    static constexpr float kOffPlaceDistance = 0.5f;

    // Takes the places from the transforms as they stand now (later moves are not
    // followed), then lets in the visitors that arrived before it, in their order.
    void Init();
    // Joins the line at the back, walking to its place (to the service point, showing its
    // pet's care effect, when the line is empty), or waits where it stands in the overflow
    // while the line is full or before Init.
    void EnqueueVisitor(VisitorController& visitor);
    // The first visitor, or null when the line is empty.
    VisitorController* PeekVisitor() const;
    // The line is not empty and its first visitor stands closer than trashold (units,
    // horizontal distance) to the service point, whatever the height difference.
    bool PeekOnPosition(float trashold) const;
    // Takes the first visitor out of the line (null when it is empty) and starts the
    // move-up: kNextQueueDelay seconds later the others walk up one place each, one after
    // the other (the second a frame after the first, then dequeueTimeDelta, twice that, ...
    // apart); then, with kLowVisitors or fewer left, OnLowVisitors. A new dequeue restarts
    // the move-up from its beginning.
    VisitorController* DequeueVisitor();
    // The line holds its N visitors (always true with no queue positions).
    bool IsMaxQueue() const;
    bool IsEmptyQueue() const;
    // Visitors in the line, and in the overflow waiting to join it.
    int QueueCount() const;
    int AwaitCount() const;
    // The service point as a target: its position, looking one unit along its forward
    // vector. Built by Init; before Init, the origin.
    const MoveTargetPoint& VisitorPosition() const { return _state->VisitorPosition; }

    // The line has grown short: raised at the end of a move-up, never by a join.
    engine::Event<> OnLowVisitors;

    void RemapReferences(const engine::CloneMap& map) override;

    // Settings, set per instance in the scene.
    // The service point; the first visitor stands here, facing its forward vector
    // (non-owning, must be set).
    engine::Transform* visitorPosition = nullptr;
    // The places behind the service point, in line order (non-owning, each must be set).
    std::vector<engine::Transform*> queuePositions;
    // Seconds, >= 0: the step of the growing delay between visitors in a move-up.
    float dequeueTimeDelta = 0.1f;

private:
    engine::Routine NextQueueRoutine();
    engine::Routine AwaitVisitorRoutine();
    engine::Routine KeepPlacesRoutine();
    // Sends every visitor of the line who stands off its place, with no walk under way, to
    // its place again.
    void SendBackToPlaces();
    // Forgets visitors destroyed while they stood in line (the game destroys visitors only
    // once they have left at the exit), so that nobody is sent to a place behind a gap or
    // handed out dangling.
    void Prune();
    // N: the places taken by Init, or before it those the scene gives.
    int Capacity() const;

    using Line = std::deque<engine::Handle<VisitorController>>;

    // Run-time state: a copy of the component starts empty and uninitialised.
    struct QueueState {
        MoveTargetPoint VisitorPosition{glm::vec3(0.0f), glm::vec3(0.0f)};
        std::vector<MoveTargetPoint> _queueTargetPositions;
        Line _queueVisitors;
        Line _awaitQueueVisitors;
        engine::RoutineHandle _nextQueueRoutine;
        engine::RoutineHandle _awaitVisitorRoutine;
        engine::RoutineHandle _keepPlacesRoutine;
        bool _isInitialized = false;
    };
    engine::NotCloned<QueueState> _state;
};
