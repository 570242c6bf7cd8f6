/*
 * Opens and closes the leaderboard by playing one of two named clips; Init must run before the
 * close button does anything, and OnDestroy drops its binding.
 */
#include "game/flow/screens/LeaderboardScreen.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Handle.h"
#include "engine/ui/UiButton.h"
#include "game/base/utils/Extansions.h"

namespace Game::UI {

void LeaderboardScreen::Init() {
    _bindings->Clear();
    // The handler holds a handle, not this, so a press after the screen is gone does nothing.
    _bindings->Bind(closeButton, [self = engine::MakeHandle(*this)] {
        if (LeaderboardScreen* screen = self.Get()) {
            screen->Show(false);
        }
    });
}

void LeaderboardScreen::Show(bool show) {
    Korvan::Extansions::SafeAnimationPlay(showAnimation,
                                          show ? "ShowLeaderboard" : "HideLeaderboard");
}

void LeaderboardScreen::RemapReferences(const engine::CloneMap& map) {
    map.Remap(showAnimation);
    map.Remap(closeButton);
}

void LeaderboardScreen::OnDestroy() {
    _bindings->Clear();
}

}  // namespace Game::UI
