#pragma once

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"

namespace engine {
class ClipPlayer;
class CloneMap;
}  // namespace engine

namespace Game::UI {

// The first-launch panel on which the player picks the male or the female avatar. Its two
// buttons are bound in the scene to Choose_Click(true) and Choose_Click(false).
//
// The start-up sequence starts the game on the pick and never unsubscribes, so the panel
// takes exactly one pick: presses that land while it is still hiding are ignored.
class ChooseScreenUI final : public engine::Cloneable<ChooseScreenUI> {
public:
    // Nothing to set up; the canvas root shows or hides the panel.
    void Init() {}

    // Raises OnSelect with the pick, then plays "Hide". Only the first call counts.
    void Choose_Click(bool isMale);
    // Whether the player has picked on this panel.
    bool IsChoosed() const { return _choosed.Get(); }

    void RemapReferences(const engine::CloneMap& map) override;

    // The panel's clips, with "Hide" (non-owning; without one the panel does not animate).
    engine::ClipPlayer* hideAnimation = nullptr;

    // The pick: true for the male avatar.
    engine::Event<bool> OnSelect;

private:
    engine::NotCloned<bool> _choosed;
};

}  // namespace Game::UI
