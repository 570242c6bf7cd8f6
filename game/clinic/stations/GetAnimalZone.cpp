#include "game/clinic/stations/GetAnimalZone.h"

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/people/BasePeople.h"
#include "game/actors/people/WorkId.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/player/PlayerController.h"

void GetAnimalZone::Init() {
    ENGINE_ASSERT(visitorQueue != nullptr,
                  "GetAnimalZone::Init: visitorQueue (the reception line) is not set in the scene");
    BaseActionZone::Init(ActionID::Reception);

    Unsubscribe();
    visitorQueue->Init();
    _lowVisitorsSubscription =
        visitorQueue->OnLowVisitors.Subscribe([desk = engine::MakeHandle(*this)] {
            if (desk) {
                desk->OnLowVisitors.Invoke();
            }
        });
    _subscribedQueue = engine::MakeHandle(*visitorQueue);

    if (longAssistantPosition != nullptr) {
        const glm::vec3 position = Korvan::Extansions::GetXZPosition(*longAssistantPosition);
        _longAssistantPosition =
            MoveTargetPoint(position, position + longAssistantPosition->Forward());
    } else {
        _longAssistantPosition = std::nullopt;
    }
}

const std::optional<GetAnimalZone::MoveTargetPoint>& GetAnimalZone::GetAssistantPosition(
    bool longAssistant) const {
    return longAssistant ? *_longAssistantPosition : AssistantPosition();
}

std::optional<AnimalType> GetAnimalZone::CurrentAnimalType() const {
    // The spawner keeps the line filled, but a read between two visitors (or of a visitor
    // that came without a pet) finds nobody's pet: that is "no kind", not a failure.
    const VisitorController* visitor = visitorQueue ? visitorQueue->PeekVisitor() : nullptr;
    const BaseAnimal* pet = visitor ? visitor->Animal() : nullptr;
    if (pet == nullptr) {
        return std::nullopt;
    }
    return pet->AnimalType();
}

bool GetAnimalZone::IsMaxQueue() const {
    return visitorQueue != nullptr && visitorQueue->IsMaxQueue();
}

void GetAnimalZone::QueueVisitor(VisitorController& visitor) {
    ENGINE_ASSERT(visitorQueue != nullptr,
                  "GetAnimalZone::QueueVisitor: visitorQueue (the reception line) is not set");
    visitorQueue->EnqueueVisitor(visitor);
}

bool GetAnimalZone::CanInteract(const BasePeople& people) const {
    return !people.IsFull();
}

void GetAnimalZone::RemapReferences(const engine::CloneMap& map) {
    BaseActionZone::RemapReferences(map);
    map.Remap(visitorQueue);
    map.Remap(longAssistantPosition);
}

void GetAnimalZone::OnDestroy() {
    Unsubscribe();
}

glm::vec3 GetAnimalZone::OnBeginAction(BasePeople& people) {
    people.WorkingAnimation(WorkId::Healing);
    return visitorQueue->VisitorPosition().MovePosition;
}

void GetAnimalZone::OnCompleteAction(BasePeople& people, bool isComplete) {
    people.WorkingAnimation(WorkId::Nothing);
    if (!isComplete) {
        return;
    }
    // Hands that filled up during the action (nothing in the game does that) could not
    // take the pet: it would be put down with nobody to carry it on. The visitor keeps it
    // and stays first in line.
    if (people.IsFull()) {
        GetScene().GetLog().Warning(
            "GetAnimalZone: the worker's hands are full at the end of the reception; the "
            "first visitor keeps its pet and its place");
        return;
    }
    // An empty line completes without effect: there is nobody to serve.
    VisitorController* visitor = visitorQueue->DequeueVisitor();
    if (visitor == nullptr) {
        return;
    }
    if (BaseAnimal* pet = visitor->GetInventory()) {
        pet->StartService(dynamic_cast<const PlayerController*>(&people) != nullptr);
        people.SetInventory(*pet);
    }
    // A visitor without a pet is still let go to a waiting place: kept in the line it would
    // block everybody behind it.
    OnReceptionedVisitor.Invoke(*visitor);
}

void GetAnimalZone::Unsubscribe() {
    if (VisitorQueueModule* queue = _subscribedQueue->Get()) {
        queue->OnLowVisitors.Unsubscribe(*_lowVisitorsSubscription);
    }
    _subscribedQueue = engine::Handle<VisitorQueueModule>();
    _lowVisitorsSubscription = 0;
}
