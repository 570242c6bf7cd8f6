#pragma once

#include "engine/object/Cloneable.h"
#include "game/flow/screens/ControlBindings.h"

namespace engine {
class ClipPlayer;
class CloneMap;
class UiButton;
}  // namespace engine

namespace Korvan::UI {
class ToggleUIController;
}  // namespace Korvan::UI

namespace Game::UI {

// The settings panel with the vibration switch. Init, which the canvas root calls, binds
// the open and close buttons set in the scene to Show and the switch's change to
// SetTaptick.
class SettingWindow final : public engine::Cloneable<SettingWindow> {
public:
    // Binds openButton to Show(true), closeButton to Show(false) and the presses of the
    // vibration switch's toggle to SetTaptick; a second call binds them anew, never twice.
    void Init();
    // Opening first puts the switch to the stored vibration choice (it may have changed
    // since the panel was last open), then plays "ShowSettings"; closing plays
    // "HideSetting".
    void Show(bool show);
    // Stores the vibration choice and applies it to the haptics at once; the switch is put
    // to the same state, so it never shows a choice other than the one stored.
    void SetTaptick(bool taptickEnabled);

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // The vibration switch (non-owning, must be set).
    Korvan::UI::ToggleUIController* taptickEnable = nullptr;
    // The panel's clips (non-owning; without one the panel does not animate).
    engine::ClipPlayer* showAnimation = nullptr;
    // The buttons that open and close the panel (non-owning, optional): the open one
    // usually sits outside the panel, on the canvas.
    engine::UiButton* openButton = nullptr;
    engine::UiButton* closeButton = nullptr;
    // A full-screen press catcher under the panel (non-owning, optional): shown while the
    // panel is open, it keeps presses off the world and the joystick, and a tap on it,
    // outside the panel, closes the panel.
    engine::UiButton* backdrop = nullptr;

private:
    engine::NotCloned<ControlBindings> _bindings;
};

}  // namespace Game::UI
