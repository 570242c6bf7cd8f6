/*
 * Opens and closes the leaderboard by playing one of two named clips on a single player, a pointer
 * that RemapReferences passes through the clone map.
 */
#include "game/ui/screens/LeaderboardScreen.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/object/CloneMap.h"
#include "game/core/Extansions.h"

namespace Game::UI {

void LeaderboardScreen::Show(bool show) {
    Korvan::Extansions::SafeAnimationPlay(showAnimation,
                                          show ? "ShowLeaderboard" : "HideLeaderboard");
}

void LeaderboardScreen::RemapReferences(const engine::CloneMap& map) {
    map.Remap(showAnimation);
}

}  // namespace Game::UI
