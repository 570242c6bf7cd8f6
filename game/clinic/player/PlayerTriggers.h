#pragma once

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class CloneMap;
class Collider;
}  // namespace engine

class BaseActionZone;
class BasePeople;
class IFilledZone;

// Turns the trigger reports of the player character's collider into zone entered and zone
// left events. Only colliders tagged "InteractiveArea" count, and each carries its zone.
// An entry is held back until the zone accepts the character (tested once, on entry) and
// is free; a busy zone is entered as soon as it frees up, while the character stays
// inside. A station that takes supplies is offered them on every entry, accepted or not.
//
// The character is assumed to stand in at most one zone's volume at a time: leaving any
// volume clears the entered zone.
class PlayerTriggers final : public engine::Cloneable<PlayerTriggers> {
public:
    // Remembers the person these triggers belong to; nothing is entered yet.
    void Init(BasePeople& owner);

    // The zone the character is entered in, or null.
    BaseActionZone* CurrentActiveArea() const { return *_currentActiveArea; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Event<BaseActionZone&> OnActionZoneEnter;
    engine::Event<BaseActionZone&> OnActionZoneExit;
    engine::Event<IFilledZone&> OnInteractFilledZone;

    // The tag of every zone's trigger volume.
    static constexpr const char* kInteractiveAreaTag = "InteractiveArea";

private:
    // Waits for the busy zone to free up, then enters it.
    engine::Routine CheckInteractZoneAwailableRoutine(engine::Handle<BaseActionZone> zone);
    void Enter(BaseActionZone& zone);
    void StopWaiting();
    // The zone of a collider tagged "InteractiveArea", or null for any other collider.
    static BaseActionZone* ZoneOf(engine::Collider& other);

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<BasePeople*> _owner;
    engine::NotCloned<BaseActionZone*> _currentActiveArea;
    engine::NotCloned<engine::RoutineHandle> _checkZoneAwailable;
};
