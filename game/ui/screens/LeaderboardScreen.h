#pragma once

#include "engine/object/Cloneable.h"

namespace engine {
class ClipPlayer;
class CloneMap;
}  // namespace engine

namespace Game::UI {

// The leaderboard panel; it holds no state of its own, its clips open and close it.
class LeaderboardScreen final : public engine::Cloneable<LeaderboardScreen> {
public:
    // Plays "ShowLeaderboard" (show) or "HideLeaderboard".
    void Show(bool show);

    void RemapReferences(const engine::CloneMap& map) override;

    // The panel's clips (non-owning; without one the panel does not animate).
    engine::ClipPlayer* showAnimation = nullptr;
};

}  // namespace Game::UI
