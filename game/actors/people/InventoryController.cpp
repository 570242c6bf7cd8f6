/*
 * Attaches one pet to a fixed point on its holder and lets it go again, raising OnCarry after each
 * change.
 */
#include "game/actors/people/InventoryController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/object/Transform.h"
#include "game/actors/animals/BaseAnimal.h"

namespace {

// How a carried pet sits in the arms: across the holder's chest rather than facing along
// its arms.
constexpr glm::vec3 kCarryTurn{0.0f, 90.0f, 0.0f};

}  // namespace

InventoryController::InventoryController(engine::Transform& itemPosition)
    : _itemPosition(itemPosition) {}

bool InventoryController::SetItem(BaseAnimal& newAnimal) {
    if (IsFull()) {
        return false;
    }
    engine::Transform& pet = newAnimal.GetTransform();
    // Position and rotation are overwritten just below, so the pet sits the same way wherever it
    // was picked up.
    pet.SetParent(&_itemPosition, true);
    pet.SetLocalPosition(glm::vec3(0.0f));
    pet.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    pet.Rotate(kCarryTurn);
    _currentAnimal = engine::MakeHandle(newAnimal);
    _carrying = true;
    // Raised last, so a listener already finds the pet held.
    OnCarry(true);
    return true;
}

BaseAnimal* InventoryController::GiveItem() {
    // Tests _carrying, not IsFull: a pet destroyed in the arms reads as not full, yet its
    // OnCarry(false) must still go out.
    if (!_carrying) {
        return nullptr;
    }
    BaseAnimal* pet = _currentAnimal.Get();
    _currentAnimal = engine::Handle<BaseAnimal>();
    _carrying = false;
    if (pet != nullptr) {
        pet->GetTransform().SetParent(nullptr, true);
    }
    OnCarry(false);
    return pet;
}
