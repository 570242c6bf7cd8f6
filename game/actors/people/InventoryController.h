#pragma once

#include "engine/core/Event.h"
#include "engine/object/Handle.h"

namespace engine {
class Transform;
}  // namespace engine

class BaseAnimal;

// The one pet a person may carry, held at the attachment point on the person's model.
// Owned by its person (BasePeople), which creates it at Init.
//
// It holds the pet through a handle, so a pet destroyed in its arms (nothing in the game
// does that) reads as gone, not full, rather than dangling; giving it away then returns
// none but still ends the carrying with OnCarry(false).
class InventoryController {
public:
    explicit InventoryController(engine::Transform& itemPosition);
    InventoryController(const InventoryController&) = delete;
    InventoryController& operator=(const InventoryController&) = delete;

    // Takes the pet into the arms: it sits at the item position, turned 90 degrees about its
    // own vertical axis, and OnCarry(true) follows. With a pet already held nothing changes
    // and nothing is raised; returns whether the pet was taken.
    bool SetItem(BaseAnimal& newAnimal);
    // Gives the held pet away: it goes back to the scene root where it is in the world, and
    // OnCarry(false) follows. With none held returns none and raises nothing.
    BaseAnimal* GiveItem();

    bool IsFull() const { return static_cast<bool>(_currentAnimal); }
    // The held pet, or null.
    BaseAnimal* CurrentAnimal() const { return _currentAnimal.Get(); }
    engine::Transform& ItemPosition() const { return _itemPosition; }

    // True when a pet is taken up, false when it is given away.
    engine::Event<bool> OnCarry;

private:
    engine::Handle<BaseAnimal> _currentAnimal;
    // OnCarry(true) was raised and its OnCarry(false) is still owed.
    bool _carrying = false;
    engine::Transform& _itemPosition;
};
