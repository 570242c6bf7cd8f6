#include "game/clinic/assistants/AssistantController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/math/GroundPlane.h"
#include "engine/nav/NavCut.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/animals/CareId.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/FaceController.h"
#include "game/actors/people/InventoryController.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/stations/HealingZone.h"
#include "game/clinic/stations/WashZone.h"
#include "game/clinic/zones/BaseActionZone.h"

namespace {

// The entry for a level: levels below 0 (a negative start level set in the scene) take the
// first entry, levels beyond the array the last.
float ForLevel(const std::vector<float>& perLevel, int level) {
    return Korvan::Extansions::IndexOrLast(perLevel, std::max(level, 0));
}

}  // namespace

void AssistantController::Init(bool isMale, ZoneController& zoneController, int botLevel,
                               std::vector<AnimalType> servedTypes) {
    AssistantState& state = *_state;
    if (state._inited) {
        GetScene().GetLog().Warning(
            "AssistantController::Init called again: the bot is at work already and is left "
            "as it is");
        return;
    }
    ENGINE_ASSERT(moveModule != nullptr,
                  "AssistantController::Init: moveModule is not set on the assistant template");
    state._inited = true;
    state._botLevel = botLevel;
    state._servedTypes = std::move(servedTypes);

    // A per-level array the template leaves empty has no level to look up: the bot would
    // stop the game at its first step. It works on with one neutral entry instead.
    if (botSpeed.empty()) {
        GetScene().GetLog().Error(
            "AssistantController: botSpeed is empty on the assistant template; the bot walks "
            "at its mover's speed setting at every level");
        botSpeed.push_back(moveModule->speed);
    }
    if (botActionSpeed.empty()) {
        GetScene().GetLog().Error(
            "AssistantController: botActionSpeed is empty on the assistant template; the bot "
            "works at the zones' own action times at every level");
        botActionSpeed.push_back(1.0f);
    }

    BasePeople::Init(isMale);
    AnimationController& model = *GetAnimationController();
    model.CompleteInit();
    model.Face().UltraHappy(0.0f);
    model.IdleAnimation(true);

    moveModule->Init();
    state._subscribedModule = engine::MakeHandle(*moveModule);
    state._onStartMove =
        moveModule->OnStartMove.Subscribe([this] { GetAnimationController()->SetMove(true); });
    state._onEndMove = moveModule->OnEndMove.Subscribe([this] {
        GetAnimationController()->SetMove(false);
        SetNavMeshCut(true);
    });
    // The walk animation runs at the walking speed measured against the top level's speed.
    // The event fires before the mover's CurrentSpeed takes the new value, and steering
    // jumps from standing to full speed in one frame: read from CurrentSpeed, the
    // parameter would be 0 for the whole walk and the last walking speed while standing.
    // So it is taken from the event's share of the speed in force, which is the new speed.
    state._onChangeSpeed = moveModule->OnChangeSpeed.Subscribe([this](float share) {
        const float top = botSpeed.back();
        GetAnimationController()->SetSpeed(top > 0.0f ? share * LevelSpeed() / top : 0.0f);
    });
    moveModule->SetSpeed(LevelSpeed());

    state._actionRoutine = StartRoutine(ActionRoutine(&zoneController));
}

void AssistantController::Upgrade(int botLevel) {
    _state->_botLevel = botLevel;
    if (moveModule != nullptr && !botSpeed.empty()) {
        moveModule->SetSpeed(LevelSpeed());
    }
}

bool AssistantController::Serves(std::optional<AnimalType> kind) const {
    return kind.has_value() &&
           std::ranges::find(_state->_servedTypes, *kind) != _state->_servedTypes.end();
}

float AssistantController::LevelSpeed() const {
    return botSpeed.empty() ? 0.0f : std::max(ForLevel(botSpeed, BotLevel()), 0.0f);
}

float AssistantController::LevelActionFactor() const {
    return botActionSpeed.empty() ? 1.0f : std::max(ForLevel(botActionSpeed, BotLevel()), 0.0f);
}

void AssistantController::RemapReferences(const engine::CloneMap& map) {
    BasePeople::RemapReferences(map);
    map.Remap(moveModule);
    map.Remap(navMeshCut);
}

void AssistantController::OnDestroy() {
    AssistantState& state = *_state;
    if (PathfindingMoveModule* module = state._subscribedModule.Get()) {
        module->OnStartMove.Unsubscribe(state._onStartMove);
        module->OnEndMove.Unsubscribe(state._onEndMove);
        module->OnChangeSpeed.Unsubscribe(state._onChangeSpeed);
    }
    state._subscribedModule = {};
}

void AssistantController::OnSetInventory(BaseAnimal& /*animal*/) {}

void AssistantController::OnGetInventory(BaseAnimal* /*animal*/) {}

// The registry and its zones live as long as the scene, and so does the bot; the loop
// reaches them by plain pointers.
engine::Routine AssistantController::ActionRoutine(ZoneController* zoneController) {
    co_await engine::WaitForSeconds(kStartDelay);
    for (;;) {
        // Hands that still hold a pet (a care or a put-down that did not come through) go on
        // with it rather than take another.
        if (Animal() == nullptr) {
            GetAnimalZone* reception = zoneController->GetAnimalZone();
            if (reception == nullptr) {
                ReportMissing("reception");
                co_await engine::WaitForSeconds(kRetryDelay);
                continue;
            }
            co_await ReceptionRoutine(reception);
            if (Animal() == nullptr) {
                continue;
            }
        }

        // A pet that needs no care goes straight to rest: working it on a station would
        // spend a unit of that station's supplies on nothing.
        if (Animal()->RequiredCare() != CareId::Nothing) {
            BaseActionZone* careZone = CareStationFor(*zoneController);
            if (careZone == nullptr) {
                co_await engine::WaitForSeconds(kRetryDelay);
                continue;
            }
            co_await MoveToInteractZone(careZone);
            co_await InteractWithZone(careZone);
        }
        co_await engine::WaitForSeconds(kShortPause);
        if (Animal() == nullptr || Animal()->RequiredCare() != CareId::Nothing) {
            continue;
        }

        // No resting zone for this kind yet (none built, none bought): the bot keeps the pet
        // in its arms where it stands and looks again, rather than put it down anywhere.
        BaseActionZone* sleepZone = RestZoneFor(*zoneController);
        while (sleepZone == nullptr && Animal() != nullptr) {
            co_await engine::WaitForSeconds(kRetryDelay);
            sleepZone = RestZoneFor(*zoneController);
        }
        if (sleepZone == nullptr) {
            continue;
        }
        co_await MoveToInteractZone(sleepZone);
        if (!sleepZone->IsAwailable()) {
            // Taken meanwhile: the registry, asked again from here, may know a better one.
            // Its own zone again means waiting here until it is free.
            BaseActionZone* other = RestZoneFor(*zoneController);
            if (other != nullptr && other != sleepZone) {
                sleepZone = other;
                co_await MoveToInteractZone(sleepZone);
            }
        }
        co_await InteractWithZone(sleepZone);

        co_await engine::WaitForSeconds(kRestPause);
    }
}

engine::Routine AssistantController::ReceptionRoutine(GetAnimalZone* zone) {
    // Bots that serve pigs stand at the long place; a desk without one has them stand at
    // its ordinary place.
    std::optional<MoveTargetPoint> place = zone->GetAssistantPosition(Serves(AnimalType::Pig));
    if (!place.has_value()) {
        place = zone->AssistantPosition();
    }
    co_await WalkToRoutine(StandingPlace(*zone, place));

    for (;;) {
        const engine::RoutineWait free = engine::Until([zone] { return zone->IsAwailable(); });
        co_await free;
        if (!zone->IsAwailable()) {
            continue;
        }
        // An empty line has no pet to serve: the bot waits as it waits for a kind it serves.
        if (!Serves(zone->CurrentAnimalType())) {
            const engine::RoutineWait servable =
                engine::Until([this, zone] { return Serves(zone->CurrentAnimalType()); });
            co_await servable;
            continue;
        }
        break;
    }

    moveModule->LookAt(zone->BeginAction(*this));
    co_await engine::WaitForSeconds(zone->ActionTime() * LevelActionFactor());
    zone->CompleteAction(true);
    co_await engine::WaitForSeconds(kShortPause);
}

engine::Routine AssistantController::MoveToInteractZone(BaseActionZone* zone) {
    co_await WalkToRoutine(StandingPlace(*zone, zone->AssistantPosition()));
}

engine::Routine AssistantController::InteractWithZone(BaseActionZone* zone) {
    for (;;) {
        const engine::RoutineWait free = engine::Until([zone] { return zone->IsAwailable(); });
        co_await free;
        if (zone->IsAwailable()) {
            break;
        }
    }
    moveModule->LookAt(zone->BeginAction(*this));
    co_await engine::WaitForSeconds(zone->ActionTime() * LevelActionFactor());
    zone->CompleteAction(true);
    co_await engine::WaitForSeconds(kShortPause);
}

engine::Routine AssistantController::WalkToRoutine(MoveTargetPoint place) {
    for (;;) {
        SetNavMeshCut(false);
        moveModule->SetTarget(place, 0.0f);
        co_await engine::WaitForSeconds(kShortPause);
        // A walk held up a step short of the place (someone standing on it) ends there as
        // arrived: the mover tells it (PathfindingMoveModule::kHeldUpSeconds).
        const engine::RoutineWait walked = moveModule->WaitForCompletePath();
        co_await walked;
        // A bot already standing at the place does not walk, and the mover then reports no
        // end of a walk: the cut goes back on here as well, so it is on whenever the bot
        // stands.
        SetNavMeshCut(true);
        // Others standing on the place (bots waiting at one desk) end the way beside them:
        // a walk that got to its end is there, as near as the place can be had.
        if (engine::GroundDistance(GroundPosition(), place.MovePosition) < kArriveDistance ||
            moveModule->LastMoveArrived()) {
            co_await engine::WaitForSeconds(kShortPause);
            co_return;
        }
        // Held up (no way there yet, or people in it): a moment to let them move before the
        // bot asks again, rather than a new path every few frames.
        co_await engine::WaitForSeconds(kRetryDelay);
    }
}

AssistantController::MoveTargetPoint AssistantController::StandingPlace(
    const BaseActionZone& zone, const std::optional<MoveTargetPoint>& place) {
    if (place.has_value()) {
        return *place;
    }
    // Without a place of its own a target-less walk would never end; the zone's own spot
    // lets the bot get on with the work.
    std::vector<const BaseActionZone*>& warned = _state->_warnedZones;
    if (std::ranges::find(warned, &zone) == warned.end()) {
        warned.push_back(&zone);
        GetScene().GetLog().Warning("AssistantController: the zone " +
                                    zone.GetGameObject().GetName() +
                                    " has no assistant place; the bot stands on the zone itself");
    }
    const glm::vec3 position = Korvan::Extansions::GetXZPosition(zone.GetTransform());
    return MoveTargetPoint(position, position + zone.GetTransform().Forward());
}

BaseActionZone* AssistantController::RestZoneFor(const ZoneController& zoneController) const {
    const BaseAnimal* pet = Animal();
    if (pet == nullptr) {
        return nullptr;
    }
    return zoneController.GetNearestSleepZone(pet->AnimalType(), GroundPosition());
}

BaseActionZone* AssistantController::CareStationFor(const ZoneController& zoneController) {
    const BaseAnimal* pet = Animal();
    if (pet == nullptr || pet->RequiredCare() == CareId::Nothing) {
        return nullptr;
    }
    if (pet->RequiredCare() == CareId::Washing) {
        if (zoneController.WashZone() == nullptr) {
            ReportMissing("washZone");
        }
        return zoneController.WashZone();
    }
    if (zoneController.HealingZone() == nullptr) {
        ReportMissing("healingZone");
    }
    return zoneController.HealingZone();
}

void AssistantController::ReportMissing(const char* field) {
    std::vector<const char*>& reported = _state->_reportedFields;
    if (std::ranges::find(reported, field) != reported.end()) {
        return;
    }
    reported.push_back(field);
    GetScene().GetLog().Error(std::string("AssistantController: the zone registry's ") + field +
                              " is not set in the scene; the bot waits for it");
}

void AssistantController::SetNavMeshCut(bool enabled) {
    if (navMeshCut != nullptr) {
        navMeshCut->SetEnabled(enabled);
    }
}

glm::vec3 AssistantController::GroundPosition() const {
    return Korvan::Extansions::GetXZPosition(GetTransform());
}
