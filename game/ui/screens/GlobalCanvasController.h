#pragma once

#include "engine/object/Cloneable.h"

namespace engine {
class CloneMap;
}  // namespace engine

namespace Game::Metagame {
class PlayerMoneyController;
}  // namespace Game::Metagame

namespace Game::UI {

// The canvas root: the single way in to the canvas and to the player's wallet. Its Init
// publishes the root and the wallet class-wide and brings the wallet up; everything else
// reaches the wallet through PlayerMoneyController().
//
// The class-wide accessors are written out in this header (inline data and inline
// functions) on purpose: the purchase areas and the cash desk sit in modules below the
// screens and call them, and this way they need only the header, not the screens library.
// Keep them header-only; only the instance operations live in the source file.
class GlobalCanvasController final : public engine::Cloneable<GlobalCanvasController> {
public:
    // Called once by the start-up sequence, early, before any money is earned or spent:
    // publishes this root and its wallet, then initialises the wallet. showChooseScreen is
    // true exactly when no avatar has been chosen yet.
    void Init(bool showChooseScreen);

    // The wallet, once Init has run; null before (and after this root is destroyed).
    static Game::Metagame::PlayerMoneyController* PlayerMoneyController() {
        return _playerMoneyController;
    }
    // The canvas root, once Init has run; null before.
    static GlobalCanvasController* InstObj() { return _instObj; }

    // For tests and tools of the modules below the screens, which cannot run Init (it lives
    // in the screens library): publishes a wallet (null to clear) without a canvas root.
    // The wallet must be initialised by the caller. The game itself never calls it.
    static void SetPlayerMoneyControllerForTests(Game::Metagame::PlayerMoneyController* wallet) {
        _playerMoneyController = wallet;
    }
    // Called by a wallet that is going away, so the class-wide access never points at it
    // afterwards.
    static void ForgetPlayerMoneyController(const Game::Metagame::PlayerMoneyController* wallet) {
        if (_playerMoneyController == wallet) {
            _playerMoneyController = nullptr;
        }
    }

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The wallet with its counter on the canvas (non-owning, must be set).
    Game::Metagame::PlayerMoneyController* playerMoneyController = nullptr;

    // The avatar choice panel, the full-screen transition, the assistant screen and the
    // leaderboard join this root with the screens; their fields and Init steps follow the
    // wallet's here.

private:
    static inline Game::Metagame::PlayerMoneyController* _playerMoneyController = nullptr;
    static inline GlobalCanvasController* _instObj = nullptr;
};

}  // namespace Game::UI
