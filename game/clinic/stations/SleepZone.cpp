#include "game/clinic/stations/SleepZone.h"

#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Wait.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/people/BasePeople.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/stations/PetPlacement.h"

namespace {

// Step lengths summed in floats never land exactly on the sleep time: 300 steps of 0.02 s
// leave a few millionths of 6 s. What is left below this counts as slept.
constexpr float kSleepEpsilon = 0.0001f;

}  // namespace

void SleepZone::Init() {
    ENGINE_ASSERT(animalPositions != nullptr,
                  "SleepZone::Init: animalPositions (where pets are laid down) is not set in the "
                  "scene");
    BaseActionZone::Init(::ActionID::Sleep);
    animalPositions->Init();
    StopRoutine(*_sleepRoutine);
    _animal = engine::Handle<BaseAnimal>();
    _remainingSleepTime = 0.0f;
    _unlock->Init(awailableOnStart, buyManager, activeVisual, selfCollider);
}

bool SleepZone::AdditionalAwailableCondition() const {
    return IsActive() && !*_animal;
}

bool SleepZone::CanInteract(const BasePeople& people) const {
    const BaseAnimal* pet = people.Animal();
    return people.IsFull() && pet != nullptr && pet->AnimalType() == targetAnimal &&
           pet->RequiredCare() == CareId::Nothing;
}

void SleepZone::RemapReferences(const engine::CloneMap& map) {
    BaseActionZone::RemapReferences(map);
    map.Remap(animalPositions);
    map.Remap(activeVisual);
    map.Remap(buyManager);
    map.Remap(selfCollider);
}

void SleepZone::OnEnable() {
    // Deactivating the bed's object stops its routine; without picking it up again the pet
    // would never wake and the bed never free.
    if (*_animal && !_sleepRoutine->IsRunning()) {
        _sleepRoutine = StartRoutine(SleepCompleteRoutine(*_animal, true));
    }
}

void SleepZone::OnDestroy() {
    _unlock->Release();
}

glm::vec3 SleepZone::OnBeginAction(BasePeople& /*people*/) {
    return PetPlacement::HandOverPoint(*animalPositions);
}

void SleepZone::OnCompleteAction(BasePeople& people, bool isComplete) {
    if (!isComplete) {
        return;
    }
    BaseAnimal* pet = PetPlacement::SetDown(people, *animalPositions);
    if (pet == nullptr) {
        return;
    }

    // The bed was free (availability), so no earlier pet's routine can still run; stopping
    // one anyway keeps a careless caller from leaving two counting down.
    StopRoutine(*_sleepRoutine);
    _animal = engine::MakeHandle(*pet);
    _sleepRoutine = StartRoutine(SleepCompleteRoutine(*_animal, false));
}

engine::Routine SleepZone::SleepCompleteRoutine(engine::Handle<BaseAnimal> animal, bool resume) {
    if (!resume) {
        animal->Sleep();
        _remainingSleepTime = sleepTime;
    }
    const float step = GetScene().GetTime().fixedDeltaTime;
    while (*_remainingSleepTime > kSleepEpsilon) {
        *_remainingSleepTime -= step;
        co_await engine::NextPhysicsStep();
        if (!animal) {
            break;
        }
    }
    _remainingSleepTime = 0.0f;
    if (BaseAnimal* pet = animal.Get()) {
        if (!pet->IsCompleteProcedures()) {
            pet->CompleteAllProcedures(pickUpRange);
        }
        // A pet that is gone counts as collected, so the bed never stays taken for ever.
        const engine::RoutineWait collected = engine::Until([animal] {
            const BaseAnimal* waiting = animal.Get();
            return waiting == nullptr || waiting->InHand();
        });
        co_await collected;
    }
    _animal = engine::Handle<BaseAnimal>();
}
