#pragma once

#include <emscripten/html5.h>

#include <glm/vec2.hpp>
#include <optional>

#include "engine/input/JoystickKeyboardDriver.h"
#include "view/input/PointerRouter.h"

namespace engine {
class JoystickDragDriver;
class Scene;
}  // namespace engine

namespace frontend {

class WindowGeometry;

// The page's input into the game: the first finger on the canvas (or the mouse) through the
// PointerRouter, so it works the canvas's buttons or drags the floating joystick; further
// fingers are ignored until the first one lifts. W A S D and the arrow keys drive the
// keyboard driver. Coordinates arrive in CSS pixels from the canvas's top-left.
class WebInput {
public:
    explicit WebInput(engine::Scene& scene);

    // Each returns whether the event was the game's (the page then stops the browser's own
    // handling of it: no scroll, zoom, selection or long-press menu).
    bool Touch(int eventType, const EmscriptenTouchEvent& event, const WindowGeometry& geometry);
    bool Mouse(int eventType, const EmscriptenMouseEvent& event, const WindowGeometry& geometry);
    bool Key(int eventType, const EmscriptenKeyboardEvent& event);
    // Lets go of everything held (the page was hidden or lost the focus).
    void ReleaseAll();

    // Where the pointer last was, CSS pixels, and whether it is down: ImGui's hover looks.
    glm::vec2 PointerPosition() const { return _pointer; }
    bool PointerDown() const { return _finger.has_value() || _mouseDown; }

    engine::JoystickDragDriver& GetDragDriver() const { return _drag; }

    // The joystick key a KeyboardEvent.code names, or none.
    static std::optional<engine::JoystickKeyboardDriver::Key> JoystickKey(const char* code);

private:
    engine::JoystickDragDriver& _drag;
    engine::JoystickKeyboardDriver& _keyboard;
    PointerRouter _pointers;
    std::optional<long> _finger;  // the touch identifier that steers, while one is down
    bool _mouseDown = false;
    glm::vec2 _pointer{-1.0f, -1.0f};
};

}  // namespace frontend
