#pragma once

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

// An on/off switch. A press flips it and tells the listeners; code may set it with or
// without telling them (bringing a switch up to date with a stored setting must not write
// the setting back).
class UiToggle final : public Cloneable<UiToggle, UiSelectable> {
public:
    // The state; the scene sets the starting value here, code goes through SetIsOn.
    bool isOn = false;

    // The new state, after every change made with notify.
    Event<bool> OnValueChanged;

    // Setting the state it already has does nothing, so nothing is raised either.
    void SetIsOn(bool value, bool notify = true);
    bool IsOn() const { return isOn; }

    // Flips the state and notifies, while interactable and active.
    bool Press() override;
};

}  // namespace engine
