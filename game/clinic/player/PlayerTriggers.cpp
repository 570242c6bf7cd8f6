#include "game/clinic/player/PlayerTriggers.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Wait.h"
#include "game/actors/people/BasePeople.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/IFilledZone.h"

namespace {

const char* Word(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void PlayerTriggers::Init(BasePeople& owner) {
    StopWaiting();
    _owner = &owner;
    _currentActiveArea = nullptr;
}

void PlayerTriggers::OnTriggerEnter(engine::Collider& other) {
    BaseActionZone* zone = ZoneOf(other);
    if (zone == nullptr || *_owner == nullptr) {
        return;
    }
    if (BaseActionZone* left = *_currentActiveArea) {
        _currentActiveArea = nullptr;
        OnActionZoneExit.Invoke(*left);
    }
    // Supplies are offered on every entry: a station the player cannot serve right now
    // (busy, or no pet for it) still takes its refill.
    if (auto* filled = dynamic_cast<IFilledZone*>(zone)) {
        OnInteractFilledZone.Invoke(*filled);
    }
    const bool accepts = zone->CanInteract(**_owner);
    const bool free = zone->IsAwailable();
    GetScene().GetLog().Warning(fmt::format("{}    {}", Word(accepts), Word(free)));
    if (!accepts) {
        return;
    }
    if (free) {
        Enter(*zone);
        return;
    }
    // Only one zone is waited for: the character stands in one volume at a time.
    StopWaiting();
    _checkZoneAwailable =
        StartRoutine(CheckInteractZoneAwailableRoutine(engine::MakeHandle(*zone)));
}

void PlayerTriggers::OnTriggerExit(engine::Collider& other) {
    BaseActionZone* zone = ZoneOf(other);
    if (zone == nullptr) {
        return;
    }
    BaseActionZone* entered = *_currentActiveArea;
    _currentActiveArea = nullptr;
    StopWaiting();
    if (zone == entered) {
        OnActionZoneExit.Invoke(*zone);
    }
}

engine::Routine PlayerTriggers::CheckInteractZoneAwailableRoutine(
    engine::Handle<BaseActionZone> zone) {
    // A zone that goes away while waited for is never entered.
    auto freeOrGone = engine::Until([zone] { return !zone || zone->IsAwailable(); });
    co_await freeOrGone;
    _checkZoneAwailable->Reset();
    if (zone) {
        Enter(*zone);
    }
}

void PlayerTriggers::Enter(BaseActionZone& zone) {
    _currentActiveArea = &zone;
    OnActionZoneEnter.Invoke(zone);
}

void PlayerTriggers::StopWaiting() {
    if (_checkZoneAwailable->IsRunning()) {
        StopRoutine(*_checkZoneAwailable);
    }
}

BaseActionZone* PlayerTriggers::ZoneOf(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag(kInteractiveAreaTag)) {
        return nullptr;
    }
    BaseActionZone* zone = object.GetComponent<BaseActionZone>();
    if (zone == nullptr) {
        // A scene fault: every zone volume carries its zone. Ignoring it keeps the game up.
        object.GetScene().GetLog().Error(
            fmt::format("PlayerTriggers: '{}' is tagged {} but has no zone on it", object.GetName(),
                        kInteractiveAreaTag));
    }
    return zone;
}
