#pragma once

#include <deque>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/actors/animals/AnimalType.h"
#include "game/clinic/stations/EatObjects.h"
#include "game/clinic/stations/ZoneUnlock.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/IFilledZone.h"

namespace engine {
class CloneMap;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class BaseAnimal;
class BuyArea;
class FillModule;
class RandomPositionGetterObject;

// A pen for pets of one kind (pigs and rabbits in the clinic). Any number of pets whose care
// is done may be put down here, one person at a time. Each runs about for runInAreaTime
// seconds, then queues for food, still running about; the pen's feeding routine sends the
// queued pets to the food one at a time, each holding a reserved portion on its way, and a
// pet that reaches the food uses its portion, eats for sleepTime seconds, and is then
// complete and runs about until its visitor takes it. The food stock is a supply the player
// refills; with none, pets wait in the queue until food comes.
//
// Portions are never promised twice: a pet is sent only while the stock holds more
// portions than pets are already walking to the food, so every pet that arrives finds its
// portion and the stock never goes below zero. A pet taken out of the pen on its way (or
// gone) hands its portion back.
class AnimalActionZone final : public engine::Cloneable<AnimalActionZone, BaseActionZone>,
                               public IFilledZone {
public:
    // Seconds between sending one pet to the food and looking for the next.
    static constexpr float kSendInterval = 1.0f;

    // Zone kind Sleep (the timer shows the sleep icon), the places, the stored food, the
    // lock, and the food objects as the stock says. Called once by the zone registry, last
    // of all zones. The feeding routine runs from the moment the pen is unlocked.
    void Init();

    ::AnimalType AnimalType() const { return targetAnimal; }
    // Unlocked: bought, or available from the start.
    bool IsActive() const { return _unlock->IsActive(); }
    // Pets walking to the food now, each holding one reserved portion; 0..stock.
    int ReservedFood() const;
    // Pets that have run their time and wait to be sent to the food.
    int AwaitingEat() const;

    // Unlocked; the pen takes pets whatever its stock.
    bool AdditionalAwailableCondition() const override;
    // The person holds a pet of targetAnimal with no care outstanding.
    bool CanInteract(const BasePeople& people) const override;
    // The food stock is at its maximum.
    bool IsFull() const override;
    // Takes exactly the pen's food kind (never None): the stock goes back to its maximum and
    // the answer is true; food arriving at an empty pen grows the food objects back over
    // 1 s. Any other kind: false, nothing changes and the player keeps what it carries.
    bool TryFill(FilledType playerFillObject) override;

    void RemapReferences(const engine::CloneMap& map) override;
    // A pen switched off and on again goes back to feeding.
    void OnEnable() override;
    void OnDestroy() override;

    // The only kind of pet the pen takes.
    ::AnimalType targetAnimal = ::AnimalType::Rabbit;
    // Units a pet's visitor may stop short of it when collecting, >= 0.
    float pickUpRange = 2.0f;
    // Places where a pet is put down, each with a facing (non-owning, must be set).
    RandomPositionGetterObject* animalPositions = nullptr;
    // Seconds a pet eats before its procedures are complete, >= 0.
    float sleepTime = 6.0f;
    // Seconds a newly put-down pet runs about before it queues for food, >= 0.
    float runInAreaTime = 4.0f;
    // Places at the food where a pet eats, each with a facing (non-owning, must be set).
    RandomPositionGetterObject* eatPosition = nullptr;
    // Centre of the running area (non-owning, must be set).
    engine::Transform* centerRunArea = nullptr;
    // Radius of the running area in units, >= 0.
    float runAreaRadius = 2.0f;
    // The pen's model, shown only while unlocked (non-owning, optional).
    engine::GameObject* activeVisual = nullptr;
    // The purchase area that unlocks the pen (non-owning; must be set unless
    // awailableOnStart).
    BuyArea* buyManager = nullptr;
    // True: active from the start and the purchase area hidden, whatever it stores.
    bool awailableOnStart = false;
    // The pen's trigger volume, enabled only while unlocked (non-owning, optional).
    engine::Collider* selfCollider = nullptr;
    // The food stock: kind, maximum, stored level (non-owning, must be set).
    FillModule* fillModule = nullptr;
    // The visible food (non-owning, none null): full size while there is food, zero when
    // the last portion has been eaten.
    std::vector<engine::Transform*> eatObjects;

protected:
    // Nothing changes: the pet stays in the arms until the put-down completes.
    glm::vec3 OnBeginAction(BasePeople& people) override;
    // A completed put-down lets the pet run about in the pen and queues it for food after
    // runInAreaTime; an interrupted one leaves it in the arms.
    void OnCompleteAction(BasePeople& people, bool isComplete) override;

private:
    using AnimalHandle = engine::Handle<BaseAnimal>;

    engine::Routine ActionCompleteRoutine();
    void StartFeeding();
    // Lets go of pets taken out of the pen or gone: queued ones leave the queue, walking
    // ones hand their portion back.
    void ForgetLeftPets();
    // A queued pet waits, and a portion is free for it.
    bool CanSendPet();
    void SendToFood();
    // The put-down pet has run its time.
    void QueueForFood(const AnimalHandle& animal);
    void ArriveAtFood(const AnimalHandle& animal);
    void FinishEating(const AnimalHandle& animal);
    // Portions in stock not yet promised to a pet on its way.
    int FreeFood() const;

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<ZoneUnlock> _unlock;
    engine::NotCloned<EatObjects> _eatObjects;
    engine::NotCloned<std::deque<AnimalHandle>> _animalToAwaitEat;
    // The pets walking to the food; each holds one reserved portion, so their number is the
    // count of reserved food.
    engine::NotCloned<std::vector<AnimalHandle>> _reservedFood;
    engine::NotCloned<engine::RoutineHandle> _feedingRoutine;
};
