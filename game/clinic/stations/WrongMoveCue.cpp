#include "game/clinic/stations/WrongMoveCue.h"

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/people/BasePeople.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "game/clinic/stations/BaseCareStation.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/services/haptics/TapticController.h"

using Game::TapticControl::TapticController;
using Game::TapticControl::TapticMode;

namespace {

// Whether the zone is a place that takes pets and is open.
bool TakesPets(const BaseActionZone& zone) {
    if (const auto* bed = dynamic_cast<const SleepZone*>(&zone)) {
        return bed->IsActive();
    }
    if (const auto* pen = dynamic_cast<const AnimalActionZone*>(&zone)) {
        return pen->IsActive();
    }
    if (const auto* station = dynamic_cast<const BaseCareStation*>(&zone)) {
        return station->IsActive();
    }
    return false;
}

}  // namespace

bool WrongMoveCue::IsWrongMove(const BaseActionZone& zone, const BasePeople& people) {
    return people.Animal() != nullptr && TakesPets(zone) && !zone.CanInteract(people);
}

void WrongMoveCue::LateUpdate() {
    if (triggers == nullptr || *_listened == triggers) {
        return;
    }
    Unsubscribe();
    _listened = triggers;
    _entered =
        triggers->OnActionZoneEnter.Subscribe([this](BaseActionZone& zone) { ZoneEntered(zone); });
}

void WrongMoveCue::OnDestroy() {
    Unsubscribe();
    _bubbleShake->Kill(true);
    _petWobble->Kill(true);
}

void WrongMoveCue::RemapReferences(const engine::CloneMap& map) {
    map.Remap(people);
    map.Remap(triggers);
}

void WrongMoveCue::ZoneEntered(BaseActionZone& zone) {
    if (people == nullptr || !IsWrongMove(zone, *people)) {
        return;
    }
    Shake();
    TapticController::TriggerTaptic(TapticMode::Light);
}

void WrongMoveCue::Shake() {
    BaseAnimal* pet = people->Animal();
    engine::GameObject* anchor = pet->ParticlePosition();
    if (anchor == nullptr) {
        return;
    }
    auto& tweens = GetScene().GetModule<engine::TweenManager>();
    // The bubble hangs under the anchor: a sideways shake of the anchor shakes it. A pet
    // whose care is done has no bubble, so the pet itself wobbles too (its scale only: its
    // place and facing belong to whoever holds it, and a zone may set them any moment).
    // A shake still running is completed first, so the next starts from the rest pose.
    _bubbleShake->Kill(true);
    _petWobble->Kill(true);
    engine::Transform& bubble = anchor->GetTransform();
    _bubbleShake = tweens.PunchPosition(bubble, {kShakeSwing, 0.0f, 0.0f}, kShakeSeconds, 10, 1.0f);
    engine::Transform& body = pet->GetTransform();
    _petWobble =
        tweens.PunchScale(body, kShakeWobble * body.GetLocalScale(), kShakeSeconds, 8, 1.0f);
}

void WrongMoveCue::Unsubscribe() {
    if (PlayerTriggers* listened = *_listened) {
        listened->OnActionZoneEnter.Unsubscribe(*_entered);
    }
    _listened = nullptr;
}
