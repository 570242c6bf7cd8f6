/*
 * Stores the new state before raising OnValueChanged, so a listener that calls IsOn already sees
 * it.
 */
#include "engine/ui/UiToggle.h"

namespace engine {

void UiToggle::SetIsOn(bool value, bool notify) {
    if (isOn == value) {
        return;
    }
    isOn = value;
    if (notify) {
        OnValueChanged(value);
    }
}

bool UiToggle::Press() {
    if (!IsInteractable()) {
        return false;
    }
    SetIsOn(!isOn, true);
    return true;
}

}  // namespace engine
