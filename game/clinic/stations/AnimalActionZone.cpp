#include "game/clinic/stations/AnimalActionZone.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/people/BasePeople.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/stations/PetPlacement.h"
#include "game/clinic/zones/FillModule.h"

namespace {

// Still the pen's to look after: there, and not in anybody's arms.
bool InPen(const BaseAnimal* animal) {
    return animal != nullptr && !animal->InHand();
}

}  // namespace

void AnimalActionZone::Init() {
    ENGINE_ASSERT(animalPositions != nullptr,
                  "AnimalActionZone::Init: animalPositions (where pets are put down) is not set "
                  "in the scene");
    ENGINE_ASSERT(eatPosition != nullptr,
                  "AnimalActionZone::Init: eatPosition (the places at the food) is not set in "
                  "the scene");
    ENGINE_ASSERT(centerRunArea != nullptr,
                  "AnimalActionZone::Init: centerRunArea (the running area's centre) is not set "
                  "in the scene");
    ENGINE_ASSERT(fillModule != nullptr,
                  "AnimalActionZone::Init: fillModule (the food stock) is not set in the scene");
    BaseActionZone::Init(::ActionID::Sleep);
    _reservedFood->clear();
    eatPosition->Init();
    fillModule->Init();
    animalPositions->Init();
    _animalToAwaitEat->clear();
    _unlock->Init(awailableOnStart, buyManager, activeVisual, selfCollider,
                  [this] { StartFeeding(); });
    _eatObjects->Init(eatObjects, fillModule->CurrentFill() > 0);
}

int AnimalActionZone::ReservedFood() const {
    return static_cast<int>(
        std::count_if(_reservedFood->begin(), _reservedFood->end(),
                      [](const AnimalHandle& pet) { return InPen(pet.Get()); }));
}

int AnimalActionZone::AwaitingEat() const {
    return static_cast<int>(
        std::count_if(_animalToAwaitEat->begin(), _animalToAwaitEat->end(),
                      [](const AnimalHandle& pet) { return InPen(pet.Get()); }));
}

bool AnimalActionZone::AdditionalAwailableCondition() const {
    return IsActive();
}

bool AnimalActionZone::CanInteract(const BasePeople& people) const {
    const BaseAnimal* pet = people.Animal();
    return people.IsFull() && pet != nullptr && pet->AnimalType() == targetAnimal &&
           pet->RequiredCare() == CareId::Nothing;
}

bool AnimalActionZone::IsFull() const {
    return fillModule->IsFull();
}

bool AnimalActionZone::TryFill(FilledType playerFillObject) {
    if (playerFillObject == FilledType::None || playerFillObject != fillModule->FilledType()) {
        return false;
    }
    if (fillModule->CurrentFill() == 0) {
        _eatObjects->Grow();
    }
    fillModule->Fill();
    return true;
}

void AnimalActionZone::RemapReferences(const engine::CloneMap& map) {
    BaseActionZone::RemapReferences(map);
    map.Remap(animalPositions);
    map.Remap(eatPosition);
    map.Remap(centerRunArea);
    map.Remap(activeVisual);
    map.Remap(buyManager);
    map.Remap(selfCollider);
    map.Remap(fillModule);
    for (engine::Transform*& food : eatObjects) {
        map.Remap(food);
    }
}

void AnimalActionZone::OnEnable() {
    // Deactivating the pen's object stops its routines; the pets queued meanwhile are still
    // there to be fed.
    if (IsActive()) {
        StartFeeding();
    }
}

void AnimalActionZone::OnDestroy() {
    _unlock->Release();
    _eatObjects->Kill();
}

glm::vec3 AnimalActionZone::OnBeginAction(BasePeople& /*people*/) {
    return PetPlacement::HandOverPoint(*animalPositions);
}

void AnimalActionZone::OnCompleteAction(BasePeople& people, bool isComplete) {
    if (!isComplete) {
        return;
    }
    BaseAnimal* pet = PetPlacement::SetDown(people, *animalPositions);
    if (pet == nullptr) {
        return;
    }
    pet->RunInArea(*centerRunArea, runAreaRadius);

    const AnimalHandle animal = engine::MakeHandle(*pet);
    GetScene()
        .GetModule<engine::TweenManager>()
        .Sequence()
        .AppendInterval(runInAreaTime)
        .AppendCallback([this, animal] { QueueForFood(animal); })
        .SetLink(GetGameObject());
}

engine::Routine AnimalActionZone::ActionCompleteRoutine() {
    for (;;) {
        // Checked every frame: a queued pet is sent only while more pets wait than walk to
        // the food, and only while a portion is left that no walking pet holds. Both are
        // waited for in one test: waiting merely for a non-empty queue would go round without
        // ever yielding while one pet walks and one waits.
        const engine::RoutineWait ready = engine::Until([this] { return CanSendPet(); });
        co_await ready;
        SendToFood();
        co_await engine::WaitForSeconds(kSendInterval);
    }
}

void AnimalActionZone::StartFeeding() {
    // One feeding routine per pen, however often the pen is switched on.
    if (!_feedingRoutine->IsRunning() && GetGameObject().ActiveInHierarchy()) {
        _feedingRoutine = StartRoutine(ActionCompleteRoutine());
    }
}

void AnimalActionZone::ForgetLeftPets() {
    auto left = [](const AnimalHandle& pet) { return !InPen(pet.Get()); };
    std::erase_if(*_animalToAwaitEat, left);
    std::erase_if(*_reservedFood, left);
}

bool AnimalActionZone::CanSendPet() {
    ForgetLeftPets();
    return FreeFood() > 0 && _animalToAwaitEat->size() > _reservedFood->size();
}

void AnimalActionZone::SendToFood() {
    const AnimalHandle animal = _animalToAwaitEat->front();
    _animalToAwaitEat->pop_front();
    _reservedFood->push_back(animal);

    const MoveTargetPoint food = eatPosition->GetRandomPosition();
    // The pen may go while the pet walks; the pet's tween must not reach back into it then.
    const engine::Handle<AnimalActionZone> pen = engine::MakeHandle(*this);
    animal->MoveToPosition(food, [pen, animal] {
        if (AnimalActionZone* zone = pen.Get()) {
            zone->ArriveAtFood(animal);
        }
    });
}

void AnimalActionZone::QueueForFood(const AnimalHandle& animal) {
    const BaseAnimal* pet = animal.Get();
    // Taken out of the pen meanwhile (or gone), or already done: nothing to feed.
    if (!InPen(pet) || pet->IsCompleteProcedures()) {
        return;
    }
    _animalToAwaitEat->push_back(animal);
}

void AnimalActionZone::ArriveAtFood(const AnimalHandle& animal) {
    BaseAnimal* pet = animal.Get();
    if (pet == nullptr) {
        return;
    }
    ForgetLeftPets();
    auto reserved = std::find(_reservedFood->begin(), _reservedFood->end(), animal);
    if (reserved != _reservedFood->end()) {
        _reservedFood->erase(reserved);
    }
    // With its portion handed in, the stock still holds more than the pets on their way
    // hold: the portion is there. Only a pet that arrived without a reservation could find
    // none, and it eats without taking another pet's portion.
    if (FreeFood() > 0) {
        fillModule->SpendFill();
        // The food goes when the last portion is eaten rather than when it is promised: the
        // pet walking to it should find something there.
        if (fillModule->CurrentFill() == 0) {
            _eatObjects->Shrink();
        }
    } else {
        GetScene().GetLog().Warning(
            "AnimalActionZone: a pet reached the food without a portion; it eats without "
            "spending");
    }
    pet->Eat();

    GetScene()
        .GetModule<engine::TweenManager>()
        .Sequence()
        .AppendInterval(sleepTime)
        .AppendCallback([this, animal] { FinishEating(animal); })
        .SetLink(GetGameObject());
}

void AnimalActionZone::FinishEating(const AnimalHandle& animal) {
    BaseAnimal* pet = animal.Get();
    if (pet == nullptr) {
        return;
    }
    pet->CompleteAllProcedures(pickUpRange);
    if (!pet->InHand()) {
        pet->RunInArea(*centerRunArea, runAreaRadius);
    }
}

int AnimalActionZone::FreeFood() const {
    return fillModule->CurrentFill() - static_cast<int>(_reservedFood->size());
}
