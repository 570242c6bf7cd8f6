#include "game/flow/tutorial/WaitForMoneyCount.h"

#include "engine/routine/Wait.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/flow/screens/GlobalCanvasController.h"

engine::Routine WaitForMoneyCount::OnProccessRoutine() {
    co_await engine::NextFrame();
    const engine::RoutineWait enough = engine::Until([this] { return HasEnough(); });
    co_await enough;
}

bool WaitForMoneyCount::HasEnough() const {
    // Until the canvas has published the wallet there is no money to count.
    const Game::Metagame::PlayerMoneyController* wallet =
        Game::UI::GlobalCanvasController::PlayerMoneyController();
    return wallet != nullptr && wallet->PlayerMoneyCount() >= requireMoneyCount;
}
