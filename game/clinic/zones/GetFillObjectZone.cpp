/*
 * Runs a supply pick-up through the begin and complete hooks of the base zone. Init chooses the
 * action kind, reads the lid's closed angles and builds one paused turn; each later lid movement
 * retargets and restarts that same turn. Init therefore has to run before the first action, while
 * the lid stands shut.
 */
#include "game/clinic/zones/GetFillObjectZone.h"

#include "engine/object/CloneMap.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/people/BasePeople.h"
#include "game/actors/people/WorkId.h"
#include "game/clinic/zones/IFillObjectCarrier.h"

namespace {

::ActionID ActionIDFor(FilledType filledType) {
    switch (filledType) {
        case FilledType::Heal:
            return ActionID::GetHeal;
        case FilledType::Wash:
            return ActionID::GetWash;
        default:
            return ActionID::GetEat;
    }
}

}  // namespace

void GetFillObjectZone::Init() {
    BaseActionZone::Init(ActionIDFor(filledType));
    // The turn does not kill itself, so a repeated Init has to end the former one before building
    // another.
    _openRotateTweener->Kill(false);
    _openRotateTweener = engine::TweenHandle();
    if (rotateObject != nullptr) {
        _closedRotate = rotateObject->GetLocalEulerAngles();
        // The closed angles are only a first target; RotateLid sets the real one before every
        // restart.
        _openRotateTweener = GetScene()
                                 .GetModule<engine::TweenManager>()
                                 .RotateLocal(*rotateObject, *_closedRotate, kLidSeconds)
                                 .SetUpdate(engine::TweenUpdate::PhysicsStep)
                                 .SetAutoKill(false)
                                 .Pause();
    }
}

bool GetFillObjectZone::CanInteract(const BasePeople& people) const {
    return dynamic_cast<const IFillObjectCarrier*>(&people) != nullptr;
}

void GetFillObjectZone::OnDestroy() {
    _openRotateTweener->Kill(false);
}

void GetFillObjectZone::RemapReferences(const engine::CloneMap& map) {
    BaseActionZone::RemapReferences(map);
    map.Remap(rotateObject);
}

glm::vec3 GetFillObjectZone::OnBeginAction(BasePeople& people) {
    if (!people.IsFull()) {
        people.WorkingAnimation(WorkId::Healing);
    }
    RotateLid(openRotate);
    return GetTransform().GetPosition();
}

void GetFillObjectZone::OnCompleteAction(BasePeople& people, bool isComplete) {
    // A broken-off pick-up skips only the hand-over: the lid still closes and the work animation
    // still ends.
    if (isComplete) {
        if (auto* carrier = dynamic_cast<IFillObjectCarrier*>(&people)) {
            carrier->SetFillObject(filledType);
        }
    }
    RotateLid(*_closedRotate);
    if (!people.IsFull()) {
        people.WorkingAnimation(WorkId::Nothing);
    }
}

void GetFillObjectZone::RotateLid(glm::vec3 localEulerDegrees) {
    // Starting from the present angles lets a lid that is halfway open swing back without a jump.
    _openRotateTweener->ChangeEndValue(localEulerDegrees, true).Restart();
}
