#pragma once

#include "engine/object/Cloneable.h"
#include "game/flow/screens/ControlBindings.h"

namespace engine {
class ClipPlayer;
class CloneMap;
class UiButton;
}  // namespace engine

namespace Game::UI {

// The leaderboard panel; it holds no state of its own, its clips open and close it. The
// canvas root opens it once the tutorial is over; its close button closes it.
class LeaderboardScreen final : public engine::Cloneable<LeaderboardScreen> {
public:
    // Binds closeButton (if set) to Show(false); a second call binds it anew, never twice.
    // The canvas root calls it.
    void Init();
    // Plays "ShowLeaderboard" (show) or "HideLeaderboard".
    void Show(bool show);

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // The panel's clips (non-owning; without one the panel does not animate).
    engine::ClipPlayer* showAnimation = nullptr;
    // The button that closes the panel (non-owning, optional).
    engine::UiButton* closeButton = nullptr;

private:
    engine::NotCloned<ControlBindings> _bindings;
};

}  // namespace Game::UI
