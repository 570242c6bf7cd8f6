#pragma once

namespace engine {
class JoystickScriptDriver;
}  // namespace engine

class AssistantScreen;
class GameManager;
class PlayerController;
class TutorialController;
class ZoneController;

// What the scripted player reads and what it steers with. Every pointer is non-owning and
// must outlive the player; the scene owns them all but the stick, which the scene's
// joystick owns.
struct AutoPlayerSetup {
    // The character it plays (must be set).
    PlayerController* player = nullptr;
    // The registry of every zone, shelf and purchase area it knows of (must be set).
    ZoneController* zones = nullptr;
    // The scripted joystick driver it moves the character with (must be set).
    engine::JoystickScriptDriver* stick = nullptr;
    // The tutorial runner whose steps it follows (optional).
    TutorialController* tutorial = nullptr;
    // The assistant screen whose buttons it presses (optional).
    AssistantScreen* assistantScreen = nullptr;
    // The start-up sequence (optional): with one, nothing is done until the game runs
    // (after the first launch's avatar choice).
    const GameManager* gameManager = nullptr;

    // Everything from the scene's start-up component: its registry, player, tutorial and
    // the canvas's assistant screen.
    static AutoPlayerSetup FromGameManager(const GameManager& gameManager,
                                           engine::JoystickScriptDriver& stick);
};
