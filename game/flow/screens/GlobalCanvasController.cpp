/*
 * Starts the canvas and wires its panels together. Init publishes the wallet, binds the two
 * transition buttons, initialises the panels and, when the avatar panel is wanted, forwards its
 * pick to OnChoosedAvatar. The callbacks hold handles, so one that fires after its target is gone
 * does nothing. OnDestroy undoes the subscriptions, the pending leaderboard delay and the wallet
 * publication.
 */
#include "game/flow/screens/GlobalCanvasController.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElement.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/LeaderboardScreen.h"
#include "game/flow/screens/SettingWindow.h"

namespace Game::UI {

void GlobalCanvasController::Init(bool showChooseScreen) {
    // These three references are used below without a null test; the transition animation,
    // settings window and leaderboard may be left unset as far as Init is concerned.
    ENGINE_ASSERT(playerMoneyController != nullptr,
                  "GlobalCanvasController::Init: playerMoneyController is not set in the scene");
    ENGINE_ASSERT(assistantScreen != nullptr,
                  "GlobalCanvasController::Init: assistantScreen is not set in the scene");
    ENGINE_ASSERT(chooseScreenUI != nullptr,
                  "GlobalCanvasController::Init: chooseScreenUI is not set in the scene");
    _instObj = this;
    // Published before the controller's own Init and before the panels start, so the wallet is
    // already in place for whatever those calls run.
    Game::Metagame::CanvasWallet::Publish(playerMoneyController);
    playerMoneyController->Init();

    if (transitionAnimation != nullptr) {
        transitionAnimation->GetGameObject().SetActive(true);
    }
    _bindings->Clear();
    const engine::Handle<GlobalCanvasController> root = engine::MakeHandle(*this);
    _bindings->Bind(showScreenButton, [root] {
        if (GlobalCanvasController* canvas = root.Get()) {
            canvas->ShowScreen();
        }
    });
    _bindings->Bind(hideScreenButton, [root] {
        if (GlobalCanvasController* canvas = root.Get()) {
            canvas->HideScreen();
        }
    });
    // Takes the money controller, so it comes after that controller's Init.
    assistantScreen->Init(*playerMoneyController);
    // The panels bind their own buttons; binding them on a later launch's hidden avatar
    // panel too is harmless, since the panel's object is off and takes no press.
    chooseScreenUI->Init();
    if (settingWindow != nullptr) {
        settingWindow->Init();
    }
    if (leaderboardScreen != nullptr) {
        leaderboardScreen->Init();
    }

    // Init runs once in the game; should it run again, the earlier forwarding goes, so a
    // pick is never raised twice.
    ForgetChooseScreen();
    // Comes after the earlier subscription is dropped, so an Init with false also ends the
    // forwarding left by one with true.
    if (!showChooseScreen) {
        chooseScreenUI->GetGameObject().SetActive(false);
        return;
    }
    chooseScreenUI->GetGameObject().SetActive(true);
    *_subscribedChooseScreen = engine::MakeHandle(*chooseScreenUI);
    *_selectSubscription = chooseScreenUI->OnSelect.Subscribe([root](bool isMale) {
        if (GlobalCanvasController* canvas = root.Get()) {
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

// What appears is the leaderboard screen, after a wait of kLeaderboardDelay. Unlike Init, this
// call needs that screen to be set.
void GlobalCanvasController::ShowDailyMissions() {
    ENGINE_ASSERT(leaderboardScreen != nullptr,
                  "GlobalCanvasController::ShowDailyMissions: leaderboardScreen is not set in "
                  "the scene");
    // A second call during the delay starts the wait again, so Show(true) runs once, counted from
    // the later call.
    _leaderboardTween->Kill();
    const engine::Handle<LeaderboardScreen> screen = engine::MakeHandle(*leaderboardScreen);
    *_leaderboardTween = GetScene()
                             .GetModule<engine::TweenManager>()
                             .Sequence()
                             .AppendInterval(kLeaderboardDelay)
                             .AppendCallback([screen] {
                                 // The screen can be destroyed during the delay; the handle then
                                 // gives null and nothing is shown.
                                 if (LeaderboardScreen* leaderboard = screen.Get()) {
                                     leaderboard->Show(true);
                                 }
                             })
                             .SetLink(GetGameObject());
}

void GlobalCanvasController::OnDestroy() {
    ForgetChooseScreen();
    _bindings->Clear();
    _leaderboardTween->Kill();
    // If another root has run Init since, _instObj points at that one. Destroying the older root
    // must then leave both the pointer and the published wallet alone, as they belong to the newer
    // root.
    if (_instObj == this) {
        _instObj = nullptr;
        Game::Metagame::CanvasWallet::Forget(playerMoneyController);
    }
}

// A scene reference added to this class needs its own line here, or a clone would keep pointing at
// the source's object.
void GlobalCanvasController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(playerMoneyController);
    map.Remap(transitionAnimation);
    map.Remap(chooseScreenUI);
    map.Remap(assistantScreen);
    map.Remap(baseContent);
    map.Remap(leaderboardScreen);
    map.Remap(settingWindow);
    map.Remap(showScreenButton);
    map.Remap(hideScreenButton);
}

void GlobalCanvasController::ForgetChooseScreen() {
    // The panel may outlive the root: its event must not keep a call into a root that is
    // gone.
    if (ChooseScreenUI* screen = _subscribedChooseScreen->Get()) {
        // Reached only while the subscribed panel still exists. Otherwise there is nothing to
        // unsubscribe from, and just the two fields below are reset, which also makes a repeated
        // call harmless.
        screen->OnSelect.Unsubscribe(*_selectSubscription);
    }
    *_subscribedChooseScreen = {};
    *_selectSubscription = 0;
}

}  // namespace Game::UI
