/*
 * Sets a toggle and its two state objects together, in SetOn.
 */
#include "game/flow/screens/ToggleUIController.h"

#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiToggle.h"

namespace Korvan::UI {

void ToggleUIController::SetOn(bool isOn) {
    ENGINE_ASSERT(handledToggle != nullptr,
                  "ToggleUIController::SetOn: handledToggle is not set in the scene");
    // The false keeps listeners quiet: SettingWindow binds this toggle to SetTaptick, which calls
    // SetOn again, so a notification here would loop back.
    handledToggle->SetIsOn(isOn, false);
    if (onState != nullptr) {
        onState->SetActive(isOn);
    }
    if (offState != nullptr) {
        offState->SetActive(!isOn);
    }
}

void ToggleUIController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(handledToggle);
    map.Remap(onState);
    map.Remap(offState);
}

}  // namespace Korvan::UI
