#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>
#include <optional>
#include <unordered_map>

#include "engine/input/JoystickKeyboardDriver.h"
#include "view/input/PointerRouter.h"

namespace engine {
class JoystickDragDriver;
class Scene;
}  // namespace engine

namespace frontend {

class GamepadStickDriver;
class WindowGeometry;

// Turns the window system's input events into the game's input: the mouse and every finger
// through the PointerRouter (canvas controls or the floating joystick), W A S D and the
// arrow keys into the keyboard driver, a game controller's left stick into the gamepad
// driver. Makes its three drivers on the scene's joystick. Needs no display: it only reads
// the events it is given.
class SdlInput {
public:
    explicit SdlInput(engine::Scene& scene);

    // Handles one event; returns whether it was input this class acts on.
    bool Handle(const SDL_Event& event, const WindowGeometry& geometry);
    // Lets go of everything held: the drag, the keys, the stick (the focus was lost).
    void ReleaseAll();

    // The joystick key a physical key drives, by position (so W A S D sit under the same
    // fingers on any keyboard layout), or none.
    static std::optional<engine::JoystickKeyboardDriver::Key> JoystickKey(SDL_Scancode key);

    engine::JoystickDragDriver& GetDragDriver() const { return _drag; }
    engine::JoystickKeyboardDriver& GetKeyboardDriver() const { return _keyboard; }
    GamepadStickDriver& GetGamepadDriver() const { return _gamepad; }
    PointerRouter& GetPointers() { return _pointers; }

private:
    bool HandleMouse(const SDL_Event& event, const WindowGeometry& geometry);
    bool HandleFinger(const SDL_Event& event, const WindowGeometry& geometry);
    bool HandleKey(const SDL_Event& event);
    bool HandleController(const SDL_Event& event);

    engine::JoystickDragDriver& _drag;
    engine::JoystickKeyboardDriver& _keyboard;
    GamepadStickDriver& _gamepad;
    PointerRouter _pointers;
    // Each pad's left stick as last reported, SDL units; the pad moved last steers.
    std::unordered_map<SDL_JoystickID, glm::ivec2> _sticks;
};

}  // namespace frontend
