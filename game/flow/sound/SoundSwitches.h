#pragma once

#include <memory>

#include "engine/object/Cloneable.h"
#include "game/flow/screens/ControlBindings.h"

namespace engine {
class CloneMap;
class UiButton;
}  // namespace engine

namespace Korvan::UI {
class ToggleUIController;
}  // namespace Korvan::UI

namespace Game::Sound {

class SoundSettings;

// The sound and music switches on the settings panel, beside the vibration switch. Each
// press stores the choice and applies it at once; whenever the panel opens the switches
// show what is stored.
class SoundSwitches final : public engine::Cloneable<SoundSwitches> {
public:
    SoundSwitches();
    SoundSwitches(const SoundSwitches& other);
    ~SoundSwitches() override;

    void Start() override;
    // The panel came up: the switches take the stored state (it may have changed since).
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Stores and applies a choice; the switch is put to what was stored.
    void SetSound(bool enabled);
    void SetMusic(bool enabled);
    // Puts both switches to the stored choices, without telling their listeners.
    void Refresh();

    // The switches (non-owning, optional: a missing one is simply not shown).
    Korvan::UI::ToggleUIController* soundEnable = nullptr;
    Korvan::UI::ToggleUIController* musicEnable = nullptr;
    // The button that opens the panel (non-owning, optional).
    engine::UiButton* openButton = nullptr;

private:
    SoundSettings& Settings();

    engine::NotCloned<std::unique_ptr<SoundSettings>> _settings;
    engine::NotCloned<Game::UI::ControlBindings> _bindings;
};

}  // namespace Game::Sound
