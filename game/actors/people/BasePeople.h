#pragma once

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/Cloneable.h"
#include "game/actors/people/WorkId.h"

namespace engine {
class CloneMap;
}  // namespace engine

class AnimationController;
class BaseAnimal;
class InventoryController;

// The common base of every person in the clinic: the player, the visitors and the
// assistants. It shows one of two character models (male, female), drives it through that
// model's AnimationController, and holds at most one pet in an InventoryController.
//
// Zones hand pets over with SetInventory and take them with GetInventory; the derived
// persons hear of both through OnSetInventory and OnGetInventory.
class BasePeople : public engine::Behaviour {
public:
    ~BasePeople() override;

    // Takes the pet into the arms; it is then held (TakeOnHands) with its effect above this
    // person. Callers hand a pet only to empty hands; a person who already holds one keeps
    // it, and the offered pet is left untouched where it is, with a warning in the log.
    void SetInventory(BaseAnimal& animal);
    // Gives the held pet away (it is put down with GiveFromHand) and returns it, or returns
    // null when the hands are empty.
    BaseAnimal* GetInventory();
    // Plays the work animation on the model in use.
    void WorkingAnimation(WorkId work);

    bool IsFull() const;
    // The pet held, or null.
    BaseAnimal* Animal() const;

    // The model in use and the inventory; null before Init.
    AnimationController* GetAnimationController() const { return *_animationController; }
    InventoryController* GetInventoryController() const { return _inventoryController->get(); }

    void RemapReferences(const engine::CloneMap& map) override;

    // The two models' animation drivers (non-owning, set in the scene). The one Init picks
    // must be set; the other may be null.
    AnimationController* maleAnimationController = nullptr;
    AnimationController* femaleAnimationController = nullptr;

protected:
    BasePeople() = default;
    BasePeople(const BasePeople&) = default;

    // Shows the male model when isMale, else the female one, hides the other, initialises
    // the shown model's controller and creates the empty inventory at its item position.
    // Each derived person calls it from its own Init, once.
    void Init(bool isMale);

    // After a pet was handed to this person.
    virtual void OnSetInventory(BaseAnimal& animal) = 0;
    // After this person gave its pet away; null when it held none.
    virtual void OnGetInventory(BaseAnimal* animal) = 0;

private:
    InventoryController& Inventory() const;

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<AnimationController*> _animationController;
    engine::NotCloned<std::unique_ptr<InventoryController>> _inventoryController;
};
