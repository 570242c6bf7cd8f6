#pragma once

#include "engine/object/Cloneable.h"

namespace engine {
class CloneMap;
class GameObject;
class UiToggle;
}  // namespace engine

namespace Korvan::UI {

// A switch drawn by two scene objects, one shown while it is on and one while it is off.
class ToggleUIController final : public engine::Cloneable<ToggleUIController> {
public:
    // Puts the switch and its two objects to the state. The switch's listeners are not
    // told: this brings the switch up to date with a setting, it must not write the
    // setting back.
    void SetOn(bool isOn);

    void RemapReferences(const engine::CloneMap& map) override;

    // The switch (non-owning, must be set).
    engine::UiToggle* handledToggle = nullptr;
    // Shown exactly while the switch is on (non-owning; may be left unset).
    engine::GameObject* onState = nullptr;
    // Shown exactly while the switch is off (non-owning; may be left unset).
    engine::GameObject* offState = nullptr;
};

}  // namespace Korvan::UI
