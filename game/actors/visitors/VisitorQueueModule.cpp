/*
 * Runs a waiting line as a deque of visitor handles plus a second deque for the overflow. A
 * visitor's place follows from how many living visitors stand ahead of it, so no place is stored
 * per visitor. Joining and leaving change the deques at once, while the walking that follows is
 * spread over time by three routines: one moves the line up after a dequeue, one feeds the
 * overflow into free places, and one repeats walks that stopped short. Handles can go null at any
 * time, so the code prunes or skips dead ones before it counts or indexes.
 */
#include "game/actors/visitors/VisitorQueueModule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/math/GroundPlane.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/visitors/VisitorController.h"

namespace {

// Standing at the transform and facing the way it faces.
Korvan::Types::MoveTargetPoint PlaceAt(const engine::Transform& place) {
    const glm::vec3 position = place.GetPosition();
    return Korvan::Types::MoveTargetPoint(position, position + place.Forward());
}

}  // namespace

void VisitorQueueModule::Init() {
    ENGINE_ASSERT(visitorPosition != nullptr,
                  "VisitorQueueModule::Init: visitorPosition (the service point) is not set in "
                  "the scene");
    QueueState& state = *_state;
    state._queueTargetPositions.clear();
    for (const engine::Transform* place : queuePositions) {
        ENGINE_ASSERT(place != nullptr,
                      "VisitorQueueModule::Init: an entry of queuePositions is not set in the "
                      "scene");
        state._queueTargetPositions.push_back(PlaceAt(*place));
    }
    state.VisitorPosition = PlaceAt(*visitorPosition);
    if (queuePositions.empty()) {
        GetScene().GetLog().Warning(
            "VisitorQueueModule::Init: no queuePositions are set, so the line is full with "
            "nobody in it and every visitor waits in the overflow for good");
    }

    // Stopping both routines first means a repeated Init cannot leave a second keep-places loop
    // running beside the new one.
    StopRoutine(state._nextQueueRoutine);
    StopRoutine(state._keepPlacesRoutine);
    // Must be set before the early visitors are let in below, since EnqueueVisitor would otherwise
    // put each of them straight back into the overflow.
    state._isInitialized = true;
    state._keepPlacesRoutine = StartRoutine(KeepPlacesRoutine());

    // Those who came early join in their order; whoever does not fit goes back to the
    // overflow, behind nobody, and is let in by the overflow routine.
    Line early = std::exchange(state._awaitQueueVisitors, {});
    // Walks a detached list because EnqueueVisitor may append to _awaitQueueVisitors meanwhile.
    // With 3 places and 5 living early visitors, three join the line and the last two return to
    // the overflow.
    for (const engine::Handle<VisitorController>& visitor : early) {
        if (visitor) {
            EnqueueVisitor(*visitor);
        }
    }
}

void VisitorQueueModule::EnqueueVisitor(VisitorController& visitor) {
    QueueState& state = *_state;
    if (!state._isInitialized) {
        state._awaitQueueVisitors.push_back(engine::MakeHandle(visitor));
        return;
    }
    // Dead handles go first, so that count is the number of living visitors ahead and the index
    // below is the newcomer's real place.
    Prune();
    const int count = static_cast<int>(state._queueVisitors.size());
    // With 4 places, counts 1 to 3 give indices 0 to 2, and a count of 4 goes to the overflow, so
    // the index stays in range.
    if (count < Capacity()) {
        if (count == 0) {
            visitor.SetReadyToService(state.VisitorPosition);
        } else {
            visitor.MoveToPosition(
                state._queueTargetPositions[static_cast<std::size_t>(count - 1)]);
        }
        state._queueVisitors.push_back(engine::MakeHandle(visitor));
        return;
    }
    // Full: it stays where it stands until there is room.
    state._awaitQueueVisitors.push_back(engine::MakeHandle(visitor));
    // One routine serves the whole overflow, so later arrivals only append to the deque it is
    // already working through.
    if (!state._awaitVisitorRoutine.IsRunning()) {
        state._awaitVisitorRoutine = StartRoutine(AwaitVisitorRoutine());
    }
}

// Being const, it steps over dead handles instead of pruning them.
VisitorController* VisitorQueueModule::PeekVisitor() const {
    for (const engine::Handle<VisitorController>& visitor : _state->_queueVisitors) {
        if (VisitorController* alive = visitor.Get()) {
            return alive;
        }
    }
    return nullptr;
}

bool VisitorQueueModule::PeekOnPosition(float trashold) const {
    const VisitorController* first = PeekVisitor();
    if (first == nullptr || visitorPosition == nullptr) {
        return false;
    }
    const glm::vec3 at = first->GetTransform().GetPosition();
    const glm::vec3 service = visitorPosition->GetPosition();
    // The comparison is strict: with a trashold of 1, offsets of 0.6 on x and z (about 0.85) pass,
    // while 0.8 on both (about 1.13) do not.
    return std::hypot(at.x - service.x, at.z - service.z) < trashold;
}

VisitorController* VisitorQueueModule::DequeueVisitor() {
    QueueState& state = *_state;
    // After pruning, the front handle is alive, so null is returned only for an empty line.
    Prune();
    if (state._queueVisitors.empty()) {
        return nullptr;
    }
    VisitorController* first = state._queueVisitors.front().Get();
    state._queueVisitors.pop_front();
    // Stopping the running move-up also keeps its copied line from sending the visitor just taken
    // out back to the service point.
    StopRoutine(state._nextQueueRoutine);
    state._nextQueueRoutine = StartRoutine(NextQueueRoutine());
    return first;
}

bool VisitorQueueModule::IsMaxQueue() const {
    return QueueCount() >= Capacity();
}

bool VisitorQueueModule::IsEmptyQueue() const {
    return QueueCount() == 0;
}

// Counts living handles rather than the deque's size, so a destroyed visitor makes room even
// before the next Prune.
int VisitorQueueModule::QueueCount() const {
    return static_cast<int>(std::ranges::count_if(
        _state->_queueVisitors, [](const auto& visitor) { return static_cast<bool>(visitor); }));
}

int VisitorQueueModule::AwaitCount() const {
    return static_cast<int>(
        std::ranges::count_if(_state->_awaitQueueVisitors,
                              [](const auto& visitor) { return static_cast<bool>(visitor); }));
}

void VisitorQueueModule::RemapReferences(const engine::CloneMap& map) {
    map.Remap(visitorPosition);
    for (engine::Transform*& place : queuePositions) {
        map.Remap(place);
    }
}

engine::Routine VisitorQueueModule::NextQueueRoutine() {
    const engine::RoutineWait initialized =
        engine::Until([this] { return _state->_isInitialized; });
    co_await initialized;
    co_await engine::WaitForSeconds(kNextQueueDelay);

    Prune();
    // The copy keeps iteration valid while visitors join between the waits. Those who join later
    // need no step here, because EnqueueVisitor already sent them to the right place.
    const Line line = _state->_queueVisitors;
    std::size_t index = 0;
    bool first = true;
    for (const engine::Handle<VisitorController>& handle : line) {
        // One who went during the stagger leaves no gap behind it.
        VisitorController* visitor = handle.Get();
        if (visitor == nullptr) {
            continue;
        }
        if (first) {
            visitor->SetReadyToService(_state->VisitorPosition);
            first = false;
        } else {
            const std::vector<MoveTargetPoint>& places = _state->_queueTargetPositions;
            // index counts only the living visitors behind the first, so the second in line gets
            // places[0] and the third places[1].
            visitor->MoveToPosition(places[std::min(index, places.size() - 1)]);
            ++index;
        }
        // With a step of 0.1 the visitors set off at about 0, 0, 0.1, 0.3 and 0.6 seconds. The
        // wait also follows the last visitor, so the event below comes after it.
        co_await engine::WaitForSeconds(dequeueTimeDelta * static_cast<float>(index));
    }

    // Forgotten before the event: a listener that dequeues starts a move-up of its own,
    // whose handle must stay.
    _state->_nextQueueRoutine.Reset();
    // Counted afresh, so visitors who joined during the move-up can keep the event from being
    // raised.
    if (QueueCount() <= kLowVisitors) {
        OnLowVisitors.Invoke();
    }
}

engine::Routine VisitorQueueModule::AwaitVisitorRoutine() {
    QueueState& state = *_state;
    for (;;) {
        while (!state._awaitQueueVisitors.empty() && !state._awaitQueueVisitors.front()) {
            state._awaitQueueVisitors.pop_front();
        }
        if (state._awaitQueueVisitors.empty()) {
            break;
        }
        const engine::RoutineWait room = engine::Until([this] { return !IsMaxQueue(); });
        co_await room;
        // The front visitor may have been destroyed during the wait for room; then nothing joins
        // and the next pass drops its handle.
        if (VisitorController* visitor = state._awaitQueueVisitors.front().Get()) {
            state._awaitQueueVisitors.pop_front();
            EnqueueVisitor(*visitor);
        }
    }
    state._awaitVisitorRoutine.Reset();
}

engine::Routine VisitorQueueModule::KeepPlacesRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds(kKeepPlaceInterval);
        // During a move-up the deque is already shifted while visitors not yet called still stand
        // at their old places. Checking then would send them off ahead of their turn.
        if (!_state->_nextQueueRoutine.IsRunning()) {
            SendBackToPlaces();
        }
    }
}

void VisitorQueueModule::SendBackToPlaces() {
    const std::vector<MoveTargetPoint>& places = _state->_queueTargetPositions;
    // A copy: a walk's events may reach code that changes the line.
    const Line line = _state->_queueVisitors;
    std::size_t index = 0;
    for (const engine::Handle<VisitorController>& handle : line) {
        VisitorController* visitor = handle.Get();
        if (visitor == nullptr) {
            continue;
        }
        // Here index counts the first visitor too, hence the minus one: the third living visitor
        // has index 2 and belongs at places[1].
        const MoveTargetPoint& place = index == 0 || places.empty()
                                           ? _state->VisitorPosition
                                           : places[std::min(index - 1, places.size() - 1)];
        ++index;
        const Game::People::Module::PathfindingMoveModule* mover = visitor->moveModule;
        if (mover == nullptr || mover->HasMoveUnderWay()) {
            continue;
        }
        const glm::vec3 at = visitor->GetTransform().GetPosition();
        if (engine::GroundDistance(at, place.MovePosition) > kOffPlaceDistance) {
            // Used for the first visitor as well: it repeats the walk without showing the pet's
            // care effect again, as SetReadyToService would.
            visitor->MoveToPosition(place);
        }
    }
}

void VisitorQueueModule::Prune() {
    std::erase_if(_state->_queueVisitors, [](const auto& visitor) { return !visitor; });
}

int VisitorQueueModule::Capacity() const {
    // After Init the stored places set the limit, so a later change to queuePositions cannot let
    // an index run past _queueTargetPositions.
    return static_cast<int>(_state->_isInitialized ? _state->_queueTargetPositions.size()
                                                   : queuePositions.size());
}
