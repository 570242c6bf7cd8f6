#include "game/ui/screens/GlobalCanvasController.h"

#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "game/metagame/PlayerMoneyController.h"

namespace Game::UI {

void GlobalCanvasController::Init(bool showChooseScreen) {
    ENGINE_ASSERT(playerMoneyController != nullptr,
                  "GlobalCanvasController::Init: playerMoneyController is not set in the scene");
    _instObj = this;
    _playerMoneyController = playerMoneyController;
    playerMoneyController->Init();

    // The transition, the assistant screen and the avatar choice come next, with the
    // screens; until then the choice flag has nothing to open.
    (void)showChooseScreen;
}

void GlobalCanvasController::OnDestroy() {
    if (_instObj == this) {
        _instObj = nullptr;
        if (_playerMoneyController == playerMoneyController) {
            _playerMoneyController = nullptr;
        }
    }
}

void GlobalCanvasController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(playerMoneyController);
}

}  // namespace Game::UI
