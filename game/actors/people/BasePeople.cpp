/*
 * Ties together a person's visible model, its inventory and the pet it holds. Init comes first: it
 * picks the model, builds the inventory at that model's item position and routes OnCarry to the
 * model's pet flag. Pets then enter through SetInventory and leave through GetInventory, where the
 * inventory changes before the pet and the derived person are told. The queries also work before
 * Init and then report empty hands.
 */
#include "game/actors/people/BasePeople.h"

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/InventoryController.h"

// Defined here because destroying the unique_ptr needs the full InventoryController type, which
// the header only declares.
BasePeople::~BasePeople() = default;

void BasePeople::SetInventory(BaseAnimal& animal) {
    if (!Inventory().SetItem(animal)) {
        // Taking it up anyway would mark it held and move its effect here while it stays
        // where it is, with nobody who will ever put it down again.
        GetScene().GetLog().Warning(
            "BasePeople::SetInventory: this person already holds a pet; the pet offered is "
            "left where it is");
        return;
    }
    // By now SetItem has attached the pet and raised OnCarry(true), so the model is already told
    // to carry when the pet and then the derived person hear of it.
    animal.TakeOnHands(*(*_animationController)->ParticlePosition());
    OnSetInventory(animal);
}

BaseAnimal* BasePeople::GetInventory() {
    BaseAnimal* animal = Inventory().GiveItem();
    // Called for empty hands too, with null. For a real pet it runs after the pet has left the
    // arms but before GiveFromHand.
    OnGetInventory(animal);
    if (animal != nullptr) {
        animal->GiveFromHand();
    }
    return animal;
}

void BasePeople::WorkingAnimation(WorkId work) {
    ENGINE_ASSERT(*_animationController != nullptr,
                  "BasePeople::WorkingAnimation before Init: no model is in use yet");
    (*_animationController)->WorkingAnimation(work);
}

bool BasePeople::IsFull() const {
    return GetInventoryController() != nullptr && GetInventoryController()->IsFull();
}

BaseAnimal* BasePeople::Animal() const {
    return GetInventoryController() != nullptr ? GetInventoryController()->CurrentAnimal()
                                               : nullptr;
}

void BasePeople::RemapReferences(const engine::CloneMap& map) {
    map.Remap(maleAnimationController);
    map.Remap(femaleAnimationController);
}

InventoryController& BasePeople::Inventory() const {
    ENGINE_ASSERT(_inventoryController->get() != nullptr,
                  "BasePeople: a pet was handed over or taken before the person's Init");
    return **_inventoryController;
}

void BasePeople::Init(bool isMale) {
    // The inventory doubles as the sign that Init has run.
    ENGINE_ASSERT(_inventoryController->get() == nullptr,
                  "BasePeople::Init runs once per person: its model is chosen for good");
    AnimationController* shown = isMale ? maleAnimationController : femaleAnimationController;
    ENGINE_ASSERT(shown != nullptr,
                  isMale ? "BasePeople::Init: maleAnimationController is not set in the scene"
                         : "BasePeople::Init: femaleAnimationController is not set in the scene");
    // Only the model not chosen may be null here; with isMale true the male object is switched on
    // and the female one, if there is one, off.
    if (maleAnimationController != nullptr) {
        maleAnimationController->GetGameObject().SetActive(isMale);
    }
    if (femaleAnimationController != nullptr) {
        femaleAnimationController->GetGameObject().SetActive(!isMale);
    }

    _animationController = shown;
    shown->Init();

    ENGINE_ASSERT(shown->ItemPosition() != nullptr,
                  "BasePeople::Init: the model's itemPosition is not set in the scene");
    ENGINE_ASSERT(shown->ParticlePosition() != nullptr,
                  "BasePeople::Init: the model's particlePosition is not set in the scene");
    // The subscription id is not kept: the event belongs to the inventory, so the subscription
    // ends with it.
    _inventoryController = std::make_unique<InventoryController>(*shown->ItemPosition());
    (*_inventoryController)->OnCarry.Subscribe([shown](bool isPet) { shown->SetPet(isPet); });
}
