#pragma once

#include "engine/object/Cloneable.h"

namespace engine {
class ClipPlayer;
class CloneMap;
}  // namespace engine

namespace Korvan::UI {
class ToggleUIController;
}  // namespace Korvan::UI

namespace Game::UI {

// The settings panel with the vibration switch. Its open and close controls are bound in
// the scene to Show, the switch's change to SetTaptick.
class SettingWindow final : public engine::Cloneable<SettingWindow> {
public:
    // Opening first puts the switch to the stored vibration choice (it may have changed
    // since the panel was last open), then plays "ShowSettings"; closing plays
    // "HideSetting".
    void Show(bool show);
    // Stores the vibration choice and applies it to the haptics at once; the switch is put
    // to the same state, so it never shows a choice other than the one stored.
    void SetTaptick(bool taptickEnabled);

    void RemapReferences(const engine::CloneMap& map) override;

    // The vibration switch (non-owning, must be set).
    Korvan::UI::ToggleUIController* taptickEnable = nullptr;
    // The panel's clips (non-owning; without one the panel does not animate).
    engine::ClipPlayer* showAnimation = nullptr;
};

}  // namespace Game::UI
