#pragma once

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "game/flow/screens/ControlBindings.h"

namespace engine {
class ClipPlayer;
class CloneMap;
class UiButton;
}  // namespace engine

namespace Game::UI {

// The first-launch panel on which the player picks the male or the female avatar. Its two
// buttons, set in the scene, are bound to Choose_Click(true) and Choose_Click(false) by Init,
// which the canvas root calls.
//
// The start-up sequence starts the game on the pick and never unsubscribes, so the panel
// takes exactly one pick: presses that land while it is still hiding are ignored.
class ChooseScreenUI final : public engine::Cloneable<ChooseScreenUI> {
public:
    // Binds the presses of maleButton and femaleButton (those set) to Choose_Click; a second
    // call binds them anew, never twice. The canvas root shows or hides the panel.
    void Init();

    // Raises OnSelect with the pick, then plays "Hide". Only the first call counts.
    void Choose_Click(bool isMale);
    // Whether the player has picked on this panel.
    bool IsChoosed() const { return _choosed.Get(); }

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // The panel's clips, with "Hide" (non-owning; without one the panel does not animate).
    engine::ClipPlayer* hideAnimation = nullptr;
    // The two avatar buttons (non-owning; one left unset cannot be picked with a press).
    engine::UiButton* maleButton = nullptr;
    engine::UiButton* femaleButton = nullptr;

    // The pick: true for the male avatar.
    engine::Event<bool> OnSelect;

private:
    engine::NotCloned<bool> _choosed;
    engine::NotCloned<ControlBindings> _bindings;
};

}  // namespace Game::UI
