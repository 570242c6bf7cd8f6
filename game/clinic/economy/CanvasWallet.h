#pragma once

namespace Game::Metagame {

class PlayerMoneyController;

// The wallet as the canvas root publishes it. The class-wide way in to the wallet is
// GlobalCanvasController::PlayerMoneyController(), but the canvas root lives in the screens,
// above the purchase areas, the cash desk and the assistants that pay and earn through it.
// They reach the same wallet here, in their own layer, so that nothing below the screens
// includes a screen. GlobalCanvasController's Init publishes its wallet and its destruction
// withdraws it; a wallet that goes on its own withdraws itself.
class CanvasWallet {
public:
    // The published wallet; null before the canvas root's Init and after the wallet goes.
    static PlayerMoneyController* Get() { return _wallet; }

    // Called by the canvas root's Init; tests and tools of the modules below the screens,
    // which run no canvas root, publish a wallet of their own (null to clear). The wallet
    // must be initialised by the caller.
    static void Publish(PlayerMoneyController* wallet) { _wallet = wallet; }

    // Withdraws the wallet if it is the published one, so the way in never points at a
    // wallet that is gone.
    static void Forget(const PlayerMoneyController* wallet) {
        if (_wallet == wallet) {
            _wallet = nullptr;
        }
    }

private:
    static inline PlayerMoneyController* _wallet = nullptr;
};

}  // namespace Game::Metagame
