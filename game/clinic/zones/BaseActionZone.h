#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Cloneable.h"
#include "engine/routine/Routine.h"
#include "game/actors/movement/MoveTargetPoint.h"
#include "game/clinic/zones/ActionID.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

class BasePeople;

// A service zone: a place where one person at a time does something (takes a pet at the
// desk, washes it, picks up supplies, pays). Its trigger volume is the zone object's
// collider tagged "InteractiveArea". Every client follows one protocol: wait until
// IsAwailable, BeginAction and face the point it returns, act for ActionTime seconds, then
// CompleteAction(true), or CompleteAction(false) on giving up. Either completion frees the
// zone for the next person.
//
// The kinds derive from it through Cloneable<Kind, BaseActionZone>, call Init with their
// ActionID from their own Init, and fill in the extension points below.
class BaseActionZone : public engine::Behaviour {
public:
    using MoveTargetPoint = Korvan::Types::MoveTargetPoint;

    // Nobody is being served and the kind's own test (AdditionalAwailableCondition) passes;
    // that test is asked only while the zone is free. False before Init.
    bool IsAwailable() const;
    // Starts serving the person and returns the world point it should turn to face. The
    // caller has tested IsAwailable: a busy zone is not refused (the person served so far
    // is dropped without a completion, with a warning in the log).
    glm::vec3 BeginAction(BasePeople& basePeople);
    // Ends the current action: with notInterrupt the action ran its full time, without it
    // the person gave up. Without a person being served nothing happens, so a second
    // completion of the same action is ignored.
    void CompleteAction(bool notInterrupt);
    // CompleteAction(true), for tools and tests that skip the waiting.
    void TestCompleteAction();

    // The zone kind, given by Init (Money before it).
    ::ActionID ActionID() const { return *_actionID; }
    // Seconds an action takes here (actionTime).
    float ActionTime() const { return actionTime; }
    // Where an assistant stands to work here, made by Init from assistantPosition: that
    // point on the ground (y = 0), facing along the transform's forward axis. Empty when
    // the scene sets no assistantPosition.
    const std::optional<MoveTargetPoint>& AssistantPosition() const { return *_assistantPosition; }

    // Extension points, in this slot order.
    //
    // An extra availability test of the kind (a station out of supplies, a resting zone
    // still occupied); true by default.
    virtual bool AdditionalAwailableCondition() const;
    // For the caller to co_await: ends once a successful completion is seen, then one frame
    // later. It consumes that success, so the next wait needs the next success; an
    // interrupted completion does not end it. A success that came before the wait and was
    // not consumed yet ends it at once. The zone must outlive the wait.
    virtual engine::Routine WaitForSuccessComplete();
    // Whether this person may use the zone now (carries a pet needing this care, carries
    // nothing, is the player...).
    virtual bool CanInteract(const BasePeople& people) const = 0;

    void RemapReferences(const engine::CloneMap& map) override;

    // Raised after every completion, once the zone is free again, with the zone and
    // whether the action ran its full time: for observers (the sound) that follow the
    // clinic's work without taking part in it.
    engine::Event<BaseActionZone&, bool> OnActionComplete;

    // Seconds an action takes, >= 0.
    float actionTime = 2.0f;
    // Where an assistant stands to work here (non-owning, optional): its position and
    // forward axis, read once by Init.
    engine::Transform* assistantPosition = nullptr;

protected:
    BaseActionZone() = default;
    BaseActionZone(const BaseActionZone&) = default;

    // Sets the kind, builds AssistantPosition and makes the zone available with nobody
    // served. Every kind calls it from its own Init.
    void Init(::ActionID actionID);

    // Starts the kind's own work for the person; returns the world point to face.
    virtual glm::vec3 OnBeginAction(BasePeople& people) = 0;
    // Finishes the kind's own work; isComplete is false when the action was interrupted.
    // The person is still the one being served while this runs.
    virtual void OnCompleteAction(BasePeople& people, bool isComplete) = 0;

    // The person being served, or null.
    BasePeople* CurrentPeople() const { return *_currentPeople; }

private:
    // The name of the kind in the cyan tag the log lines embed.
    std::string ZoneTag() const;

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<::ActionID> _actionID;
    engine::NotCloned<std::optional<MoveTargetPoint>> _assistantPosition;
    engine::NotCloned<bool> _isAwailable;
    engine::NotCloned<BasePeople*> _currentPeople;
    engine::NotCloned<bool> _successComplete;
};
