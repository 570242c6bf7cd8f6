/*
 * Gathers the pointers the scripted player needs from the game manager; the canvas controller
 * alone is checked for null, and without one assistantScreen stays null, while the other pointers
 * are passed on as found.
 */
#include "game/autoplay/AutoPlayerSetup.h"

#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/startup/GameManager.h"

AutoPlayerSetup AutoPlayerSetup::FromGameManager(const GameManager& gameManager,
                                                 engine::JoystickScriptDriver& stick) {
    AutoPlayerSetup setup;
    setup.player = gameManager.player;
    setup.zones = gameManager.zoneController;
    setup.stick = &stick;
    setup.tutorial = gameManager.tutorialController;
    if (gameManager.canvasController != nullptr) {
        setup.assistantScreen = gameManager.canvasController->assistantScreen;
    }
    setup.gameManager = &gameManager;
    return setup;
}
