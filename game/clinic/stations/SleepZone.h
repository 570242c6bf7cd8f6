#pragma once

#include <glm/vec3.hpp>

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/actors/animals/AnimalType.h"
#include "game/clinic/stations/ZoneUnlock.h"
#include "game/clinic/zones/BaseActionZone.h"

namespace engine {
class CloneMap;
class Collider;
class GameObject;
}  // namespace engine

class BaseAnimal;
class BuyArea;
class RandomPositionGetterObject;

// A bed for one pet of one kind (cats and dogs in the clinic). A person puts a pet whose
// care is done down here over the action time; it sleeps for sleepTime seconds of game
// time, counted down on the physics step, then its procedures are complete and it waits
// awake until its visitor takes it. The bed takes no other pet until then.
//
//   Locked -> (OnBuy) -> Free -> (put-down completes) -> Sleeping -> (time up)
//          -> Waiting for collection -> (pet taken) -> Free
class SleepZone final : public engine::Cloneable<SleepZone, BaseActionZone> {
public:
    // Zone kind Sleep, the places, the lock. Called once by the zone registry.
    void Init();

    ::AnimalType AnimalType() const { return targetAnimal; }
    // Unlocked: bought, or available from the start.
    bool IsActive() const { return _unlock->IsActive(); }
    // Seconds of sleep left for the pet here, >= 0; 0 when no pet sleeps, a woken pet
    // waiting for its visitor included.
    float RemainingSleepTime() const { return *_remainingSleepTime; }
    // The pet in the bed, from being put down until it is collected; or null.
    BaseAnimal* Animal() const { return _animal->Get(); }

    // Unlocked and no pet in the bed.
    bool AdditionalAwailableCondition() const override;
    // The person holds a pet of targetAnimal with no care outstanding.
    bool CanInteract(const BasePeople& people) const override;

    void RemapReferences(const engine::CloneMap& map) override;
    // A bed switched off and on again goes on with the pet it holds.
    void OnEnable() override;
    void OnDestroy() override;

    // The only kind of pet the bed takes.
    ::AnimalType targetAnimal = ::AnimalType::Cat;
    // Units the pet's visitor may stop short of it when collecting, >= 0.
    float pickUpRange = 2.0f;
    // Places where the pet is laid down, each with a facing (non-owning, must be set).
    RandomPositionGetterObject* animalPositions = nullptr;
    // Seconds the pet sleeps, >= 0.
    float sleepTime = 6.0f;
    // The bed's model, shown only while unlocked (non-owning, optional).
    engine::GameObject* activeVisual = nullptr;
    // The purchase area that unlocks the bed (non-owning; must be set unless
    // awailableOnStart).
    BuyArea* buyManager = nullptr;
    // True: active from the start and the purchase area hidden, whatever it stores.
    bool awailableOnStart = false;
    // The bed's trigger volume, enabled only while unlocked (non-owning, optional).
    engine::Collider* selfCollider = nullptr;

protected:
    // Nothing changes: the pet stays in the arms until the put-down completes.
    glm::vec3 OnBeginAction(BasePeople& people) override;
    // A completed put-down lays the pet on one of the places and puts it to sleep; an
    // interrupted one leaves it in the arms.
    void OnCompleteAction(BasePeople& people, bool isComplete) override;

private:
    // Puts the pet to sleep, wakes it when the time is up and frees the bed once it is
    // collected. resume: the pet was put to sleep already and sleeps on for what is left.
    engine::Routine SleepCompleteRoutine(engine::Handle<BaseAnimal> animal, bool resume);

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<ZoneUnlock> _unlock;
    engine::NotCloned<float> _remainingSleepTime;
    engine::NotCloned<engine::Handle<BaseAnimal>> _animal;
    engine::NotCloned<engine::RoutineHandle> _sleepRoutine;
};
