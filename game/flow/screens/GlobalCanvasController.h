#pragma once

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "game/flow/screens/ControlBindings.h"

namespace engine {
class ClipPlayer;
class CloneMap;
class UiButton;
class UiElement;
}  // namespace engine

namespace Game::Metagame {
class PlayerMoneyController;
}  // namespace Game::Metagame

class AssistantScreen;

namespace Game::UI {

class ChooseScreenUI;
class LeaderboardScreen;
class SettingWindow;

// The canvas root: the single way in to the canvas and to the player's wallet. Its Init
// publishes the root and the wallet class-wide and brings the wallet up; everything else
// reaches the wallet through PlayerMoneyController(). It also brings up the panels (the
// assistant screen, the avatar choice, the settings and the leaderboard, each of which
// binds its own buttons), runs the first-launch avatar choice, plays the full-screen
// transition and opens the leaderboard once the tutorial is over.
//
// The wallet it publishes is kept by CanvasWallet, in the economy below the screens: the
// purchase areas, the cash desk and the assistants reach it there without including this
// header. The accessors here are the same way in, for the layers above.
class GlobalCanvasController final : public engine::Cloneable<GlobalCanvasController> {
public:
    // Seconds of game time between the tutorial's end and the leaderboard opening.
    static constexpr float kLeaderboardDelay = 2.0f;

    // Called once by the start-up sequence, early, before any money is earned or spent:
    // publishes this root and its wallet, initialises the wallet, shows the transition's
    // object and binds its buttons, initialises the assistant screen, then the avatar panel,
    // the settings panel and the leaderboard (those set). showChooseScreen is true exactly
    // when no avatar has been chosen yet: the avatar panel is then shown and its pick raised
    // as OnChoosedAvatar; otherwise the panel is hidden. Subscribe to OnChoosedAvatar before
    // the first frame the player can press in.
    void Init(bool showChooseScreen);

    // Play "Show" / "Hide" on the transition; nothing without one. Bound by Init to
    // showScreenButton and hideScreenButton.
    void ShowScreen();
    void HideScreen();
    // Opens the leaderboard kLeaderboardDelay seconds from now; called when the tutorial
    // is complete. A second call before the first has opened it starts the wait again, so
    // the leaderboard opens once.
    void ShowDailyMissions();

    // The wallet, once Init has run; null before (and after this root is destroyed).
    static Game::Metagame::PlayerMoneyController* PlayerMoneyController() {
        return Game::Metagame::CanvasWallet::Get();
    }
    // The canvas root, once Init has run; null before.
    static GlobalCanvasController* InstObj() { return _instObj; }

    // For tests and tools of the modules below the screens, which cannot run Init (it lives
    // in the screens library): publishes a wallet (null to clear) without a canvas root.
    // The wallet must be initialised by the caller. The game itself never calls it.
    static void SetPlayerMoneyControllerForTests(Game::Metagame::PlayerMoneyController* wallet) {
        Game::Metagame::CanvasWallet::Publish(wallet);
    }
    // Called by a wallet that is going away, so the class-wide access never points at it
    // afterwards.
    static void ForgetPlayerMoneyController(const Game::Metagame::PlayerMoneyController* wallet) {
        Game::Metagame::CanvasWallet::Forget(wallet);
    }

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The wallet with its counter on the canvas (non-owning, must be set).
    Game::Metagame::PlayerMoneyController* playerMoneyController = nullptr;
    // The full-screen transition, with clips "Show" and "Hide" (non-owning; may be unset).
    engine::ClipPlayer* transitionAnimation = nullptr;
    // The first-launch avatar panel (non-owning, must be set).
    ChooseScreenUI* chooseScreenUI = nullptr;
    // The assistant panel (non-owning, must be set).
    AssistantScreen* assistantScreen = nullptr;
    // The canvas content root; kept for the layout, no operation uses it (non-owning).
    engine::UiElement* baseContent = nullptr;
    // The leaderboard panel (non-owning, must be set before ShowDailyMissions).
    LeaderboardScreen* leaderboardScreen = nullptr;
    // The settings panel (non-owning, optional): brought up by Init so its buttons work.
    SettingWindow* settingWindow = nullptr;
    // Buttons that play the transition's "Show" and "Hide" (non-owning, optional).
    engine::UiButton* showScreenButton = nullptr;
    engine::UiButton* hideScreenButton = nullptr;

    // The player has picked an avatar: true for the male one.
    engine::Event<bool> OnChoosedAvatar;

private:
    void ForgetChooseScreen();

    static inline GlobalCanvasController* _instObj = nullptr;

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<engine::Handle<ChooseScreenUI>> _subscribedChooseScreen;
    engine::NotCloned<engine::SubscriptionId> _selectSubscription;
    engine::NotCloned<engine::TweenHandle> _leaderboardTween;
    engine::NotCloned<ControlBindings> _bindings;
};

}  // namespace Game::UI
