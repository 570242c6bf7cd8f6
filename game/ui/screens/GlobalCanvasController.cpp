/*
 * Brings up the canvas at start-up and runs its transitions and the delayed leaderboard. Init
 * publishes the root and the wallet, initialises the wallet, hands it to the assistant screen and
 * then shows or hides the avatar panel. A pick travels from the panel's OnSelect through a handle
 * to this root and on to OnChoosedAvatar. OnDestroy undoes the subscription, the pending
 * leaderboard and the class-wide pointers.
 */
#include "game/ui/screens/GlobalCanvasController.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiElement.h"
#include "game/core/Extansions.h"
#include "game/metagame/PlayerMoneyController.h"
#include "game/people/assistants/AssistantScreen.h"
#include "game/ui/screens/ChooseScreenUI.h"
#include "game/ui/screens/LeaderboardScreen.h"

namespace Game::UI {

void GlobalCanvasController::Init(bool showChooseScreen) {
    // These three are required because Init dereferences them unconditionally. The transition may
    // be null, and leaderboardScreen is checked only when ShowDailyMissions needs it.
    ENGINE_ASSERT(playerMoneyController != nullptr,
                  "GlobalCanvasController::Init: playerMoneyController is not set in the scene");
    ENGINE_ASSERT(assistantScreen != nullptr,
                  "GlobalCanvasController::Init: assistantScreen is not set in the scene");
    ENGINE_ASSERT(chooseScreenUI != nullptr,
                  "GlobalCanvasController::Init: chooseScreenUI is not set in the scene");
    // Both pointers are published before the wallet's Init, so code which that call reaches can
    // already use the class-wide accessors.
    _instObj = this;
    _playerMoneyController = playerMoneyController;
    playerMoneyController->Init();

    if (transitionAnimation != nullptr) {
        transitionAnimation->GetGameObject().SetActive(true);
    }
    // Must follow the wallet's Init, so that the assistant screen receives a wallet that is
    // already initialised.
    assistantScreen->Init(*playerMoneyController);

    // Init runs once in the game; should it run again, the earlier forwarding goes, so a
    // pick is never raised twice.
    ForgetChooseScreen();
    if (!showChooseScreen) {
        chooseScreenUI->GetGameObject().SetActive(false);
        return;
    }
    chooseScreenUI->GetGameObject().SetActive(true);
    *_subscribedChooseScreen = engine::MakeHandle(*chooseScreenUI);
    // The callback holds a handle instead of a raw this, so a pick raised after the root has gone
    // finds null and is dropped.
    const engine::Handle<GlobalCanvasController> self = engine::MakeHandle(*this);
    *_selectSubscription = chooseScreenUI->OnSelect.Subscribe([self](bool isMale) {
        if (GlobalCanvasController* canvas = self.Get()) {
            canvas->OnChoosedAvatar(isMale);
        }
    });
}

void GlobalCanvasController::ShowScreen() {
    Korvan::Extansions::SafeAnimationPlay(transitionAnimation, "Show");
}

void GlobalCanvasController::HideScreen() {
    Korvan::Extansions::SafeAnimationPlay(transitionAnimation, "Hide");
}

void GlobalCanvasController::ShowDailyMissions() {
    ENGINE_ASSERT(leaderboardScreen != nullptr,
                  "GlobalCanvasController::ShowDailyMissions: leaderboardScreen is not set in "
                  "the scene");
    // Replaces a showing that is still pending: two calls in quick succession open the leaderboard
    // once, kLeaderboardDelay after the second.
    _leaderboardTween->Kill();
    // The link below ties the tween to this root's object, not to the leaderboard's, so the
    // callback needs a handle in case the screen goes during the delay.
    const engine::Handle<LeaderboardScreen> screen = engine::MakeHandle(*leaderboardScreen);
    *_leaderboardTween = GetScene()
                             .GetModule<engine::TweenManager>()
                             .Sequence()
                             .AppendInterval(kLeaderboardDelay)
                             .AppendCallback([screen] {
                                 if (LeaderboardScreen* leaderboard = screen.Get()) {
                                     leaderboard->Show(true);
                                 }
                             })
                             .SetLink(GetGameObject());
}

void GlobalCanvasController::OnDestroy() {
    ForgetChooseScreen();
    _leaderboardTween->Kill();
    // Only the published root clears the class-wide pointers; another root going away leaves them
    // alone. The wallet is compared separately because it can be replaced or forgotten
    // independently of the root.
    if (_instObj == this) {
        _instObj = nullptr;
        if (_playerMoneyController == playerMoneyController) {
            _playerMoneyController = nullptr;
        }
    }
}

void GlobalCanvasController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(playerMoneyController);
    map.Remap(transitionAnimation);
    map.Remap(chooseScreenUI);
    map.Remap(assistantScreen);
    map.Remap(baseContent);
    map.Remap(leaderboardScreen);
}

// Unsubscribes from the panel that was actually subscribed to, whatever chooseScreenUI points to
// now. With no subscription, or with the panel already gone, the handle gives null and only the
// fields are reset.
void GlobalCanvasController::ForgetChooseScreen() {
    // The panel may outlive the root: its event must not keep a call into a root that is
    // gone.
    if (ChooseScreenUI* screen = _subscribedChooseScreen->Get()) {
        screen->OnSelect.Unsubscribe(*_selectSubscription);
    }
    *_subscribedChooseScreen = {};
    *_selectSubscription = 0;
}

}  // namespace Game::UI
