/*
 * Drives the player character: joystick events feed the model's animation, and trigger events
 * start, interrupt and end work in zones. Entering a zone starts a coroutine that waits until the
 * character stands still, begins the zone's action and, except for Money zones, runs the progress
 * timer whose callback completes it. The enter and leave handlers and the coroutine share
 * _interactRoutine, which tells whether there is still an interaction to close. Init has to come
 * first, because it selects the model and connects the events.
 */
#include "game/clinic/player/PlayerController.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/FaceController.h"
#include "game/actors/people/InventoryController.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/player/SupplyPutBack.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/FilledObjects.h"
#include "game/clinic/zones/GetFillObjectZone.h"
#include "game/clinic/zones/IFilledZone.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/services/haptics/TapticController.h"

namespace {

using Game::TapticControl::TapticController;
using Game::TapticControl::TapticMode;

bool IsMoney(const BaseActionZone& zone) {
    return zone.ActionID() == ActionID::Money;
}

}  // namespace

void PlayerController::Init(bool isMale, bool force) {
    ENGINE_ASSERT(joystick != nullptr, "PlayerController::Init: joystick is not set in the scene");
    ENGINE_ASSERT(playerTriggers != nullptr,
                  "PlayerController::Init: playerTriggers is not set in the scene");
    BasePeople::Init(isMale);
    // Read only after BasePeople::Init, which is given the choice between the two models.
    AnimationController& model = *GetAnimationController();

    for (FilledObjects* object : filledObjects) {
        engine::Transform& transform = object->GetGameObject().GetTransform();
        transform.SetParent(model.BeltInventoryPosition(), false);
        transform.SetLocalPosition(glm::vec3(0.0f));
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Empties the belt on a repeated Init too; changing to None never plays the put-back.
    SetFillObject(FilledType::None);

    // The choice screen leaves the model where it was shown; it comes home to the origin.
    engine::Transform& modelTransform = model.GetGameObject().GetTransform();
    if (force) {
        modelTransform.SetLocalPosition(glm::vec3(0.0f));
    } else {
        GetScene().GetModule<engine::TweenManager>().MoveLocal(modelTransform, glm::vec3(0.0f),
                                                               kModelGlideSeconds);
    }

    if (proccessModule != nullptr) {
        proccessModule->Init();
    }
    model.Face().UltraHappy(0.0f);
    moveModule.Init(*joystick, *this);
    if (!*_bound) {
        BindMoveModule();
    }
    model.IdleAnimation(true);
    playerTriggers->Init(*this);
    if (!*_bound) {
        BindTriggers();
    }
    // Set only after both checks above: set any earlier, it would make the first Init skip
    // BindTriggers.
    _bound = true;
}

// The subscription ids are not kept, so a second call would deliver each event twice; _bound in
// Init prevents that.
void PlayerController::BindMoveModule() {
    // The model is the one Init chose; it is read at each event since events outlive Init.
    moveModule.OnStartMove.Subscribe([this] { GetAnimationController()->SetMove(true); });
    moveModule.OnStopMove.Subscribe([this] { GetAnimationController()->SetMove(false); });
    moveModule.OnMove.Subscribe([this](float speed) { GetAnimationController()->SetSpeed(speed); });
}

// PlayerTriggers offers supplies before it reports an entry, so TryFillZone may already have
// emptied the belt when ActionZoneEnter runs.
void PlayerController::BindTriggers() {
    playerTriggers->OnActionZoneEnter.Subscribe(
        [this](BaseActionZone& zone) { ActionZoneEnter(zone); });
    playerTriggers->OnActionZoneExit.Subscribe(
        [this](BaseActionZone& zone) { LeaveActionZone(zone); });
    playerTriggers->OnInteractFilledZone.Subscribe(
        [this](IFilledZone& zone) { TryFillZone(zone); });
}

void PlayerController::SetSmile() {
    // Goes over both model fields instead of GetAnimationController, since no model need be chosen
    // yet; either may be null.
    for (AnimationController* model : {maleAnimationController, femaleAnimationController}) {
        if (model != nullptr) {
            model->Face().Init();
        }
    }
    if (maleAnimationController != nullptr) {
        maleAnimationController->Face().Happy(0.4f);
    }
    if (femaleAnimationController != nullptr) {
        femaleAnimationController->Face().Happy(0.6f);
    }
}

void PlayerController::SetFillObject(FilledType filledType) {
    const FilledType before = *_currentFilledType;
    // Only a swap between two real kinds plays the put-back. Delivering (kind to None) and picking
    // up the same kind again skip it. It runs before the Show loop because PutBack looks for the
    // object that is still active.
    if (before != FilledType::None && filledType != FilledType::None && before != filledType) {
        PutBack(before);
    }
    _currentFilledType = filledType;
    for (FilledObjects* object : filledObjects) {
        object->Show(object->FilledType() == filledType);
    }
    if (filledType != FilledType::None) {
        TapticController::TriggerTaptic(TapticMode::Medium);
    }
}

void PlayerController::PutBack(FilledType carried) {
    // It goes back into the shelf the new supply came from, through its door when it has
    // one; a pick-up outside any zone (a script's) puts it down at the character's feet.
    const BaseActionZone* zone = playerTriggers->CurrentActiveArea();
    glm::vec3 to =
        zone != nullptr ? zone->GetTransform().GetPosition() : GetTransform().GetPosition();
    // The cast of a null zone gives null, so the case outside any zone needs no check of its own.
    if (const auto* shelf = dynamic_cast<const GetFillObjectZone*>(zone)) {
        if (shelf->rotateObject != nullptr) {
            to = shelf->rotateObject->GetPosition();
        }
    }
    for (const FilledObjects* object : filledObjects) {
        if (object->FilledType() == carried && object->GetGameObject().ActiveSelf()) {
            SupplyPutBack::Play(object->GetGameObject(), to);
        }
    }
}

void PlayerController::RemapReferences(const engine::CloneMap& map) {
    BasePeople::RemapReferences(map);
    moveModule.RemapReferences(map);
    // The joystick is a scene module: the copy shares it.
    map.Remap(playerTriggers);
    map.Remap(proccessModule);
    // Bound by reference to the pointer, so that Remap rewrites the vector's element and not a
    // local copy.
    for (FilledObjects*& object : filledObjects) {
        map.Remap(object);
    }
}

void PlayerController::OnSetInventory(BaseAnimal& /*animal*/) {}

void PlayerController::OnGetInventory(BaseAnimal* /*animal*/) {}

void PlayerController::ActionZoneEnter(BaseActionZone& zone) {
    GetScene().GetLog().Warning("ENTER");
    if (_interactRoutine->IsRunning()) {
        // A timer still running reports false and so interrupts the zone it was for.
        StopInteraction();
        StopTimer();
    }
    // The coroutine lives across frames, so it takes a handle it can test each time it resumes; a
    // plain reference could outlast the zone.
    _interactRoutine = StartRoutine(ActionAreaInteractRoutine(engine::MakeHandle(zone)));
}

// Closes the action only if the coroutine is still running. After a timed success it has already
// ended, so walking out does not touch the timer or complete the zone again.
void PlayerController::LeaveActionZone(BaseActionZone& zone) {
    const bool running = _interactRoutine->IsRunning();
    GetScene().GetLog().Warning(running ? "Exit  ActionAreaInteractRoutine" : "Exit  ");
    if (running) {
        StopInteraction();
        EndAction(zone);
    }
    _interactRoutine->Reset();
}

void PlayerController::TryFillZone(IFilledZone& zone) {
    const FilledType carried = *_currentFilledType;
    // A refused offer leaves the supply on the belt; an accepted one empties it.
    if (!zone.TryFill(carried)) {
        return;
    }
    if (carried != FilledType::None) {
        TapticController::TriggerTaptic(TapticMode::Heavy);
    }
    SetFillObject(FilledType::None);
}

engine::Routine PlayerController::ActionAreaInteractRoutine(engine::Handle<BaseActionZone> zone) {
    bool timerBegan = false;
    // Shared with the timer's callback, which may report after this routine was stopped.
    auto successInteract = std::make_shared<bool>(false);
    // One lap per frame. Example: the character walks in, so the lap waits; it stops, and the
    // action and timer begin; it walks off halfway, so EndAction stops the timer and timerBegan
    // falls back to false; it stops again, and a new timer starts with the full ActionTime. The
    // handle is tested again after each wait, as the zone may be gone by then.
    while (zone) {
        if (!zone->GetGameObject().ActiveInHierarchy()) {
            // The zone went away under the character (a purchase area once bought).
            zone->CompleteAction(true);
            _interactRoutine->Reset();
            co_return;
        }
        if (moveModule.IsMove()) {
            if (timerBegan) {
                EndAction(*zone);
                timerBegan = false;
            }
            auto moving = engine::While([this] { return moveModule.IsMove(); });
            co_await moving;
            if (!zone) {
                break;
            }
        }
        // A zone that is busy now is asked again on each later frame. Once begun, timerBegan keeps
        // BeginAction from running twice during one standstill.
        if (!timerBegan && zone->IsAwailable()) {
            timerBegan = true;
            moveModule.LookTo(zone->BeginAction(*this));
            if (!IsMoney(*zone) && proccessModule != nullptr) {
                TapticController::TriggerTaptic(TapticMode::Medium);
                // The callback captures copies of the handle and the shared flag, not this, so it
                // stays valid after the coroutine's frame is destroyed.
                proccessModule->StartTimer(zone->ActionID(), zone->ActionTime(),
                                           [zone, successInteract](bool success) {
                                               *successInteract = success;
                                               if (zone) {
                                                   zone->CompleteAction(success);
                                               }
                                           });
            }
        }
        co_await engine::NextFrame();
        // Only a timer's success ends the loop here; a Money zone keeps looping until the
        // character walks, leaves or the zone goes away.
        if (zone && !IsMoney(*zone) && *successInteract) {
            break;
        }
    }
    _interactRoutine->Reset();
}

void PlayerController::EndAction(BaseActionZone& zone) {
    if (IsMoney(zone)) {
        zone.CompleteAction(true);
    } else {
        StopTimer();
    }
}

void PlayerController::StopTimer() {
    if (proccessModule != nullptr) {
        proccessModule->StopTimer();
    }
}

// Stops the coroutine without closing the zone's action. Its local timerBegan is lost with it, so
// callers follow up with StopTimer or EndAction.
void PlayerController::StopInteraction() {
    StopRoutine(*_interactRoutine);
}
