#pragma once

#include "engine/ui/UiElement.h"

namespace engine {

// An element the player presses (a button, a toggle). Presses come from the canvas's hit
// test (the front end) or straight from tests; either way they only count while the element
// is interactable and visible.
class UiSelectable : public UiElement {
public:
    bool interactable = true;  // false greys it out: it still catches presses, ignoring them

    bool IsInteractable() const { return interactable && IsVisible(); }
    // Reacts to one press; returns whether it did (false when not interactable).
    virtual bool Press() = 0;
};

}  // namespace engine
