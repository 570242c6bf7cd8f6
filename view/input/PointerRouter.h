#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <vector>

#include "engine/object/Handle.h"

namespace engine {
class JoystickDragDriver;
class Scene;
class UiCanvas;
class UiSelectable;
}  // namespace engine

namespace frontend {

// Decides, press by press, whether a pointer (the mouse or one finger) works the canvas or
// steers the player, the way a phone game does:
// - a press that lands on a screen-space canvas element that catches presses belongs to
//   the canvas. If that element is (or sits inside) an interactable button or toggle, the
//   control is pressed when the pointer is lifted over the same control; lifting
//   elsewhere presses nothing. A window's backdrop catches presses too, so dragging on an
//   open screen never walks the player underneath it;
// - any other press starts the floating joystick where it lands, and the pointer drags it
//   until lifted.
//
// Canvases are hit topmost first: the one created last in the scene is drawn last and so
// is on top. Points are engine screen points (pixels, origin bottom-left, y up).
class PointerRouter {
public:
    using PointerId = std::int64_t;
    // The mouse is one pointer; fingers use their own ids.
    static constexpr PointerId kMouse = INT64_MIN;

    enum class Target { Canvas, Joystick };

    PointerRouter(engine::Scene& scene, engine::JoystickDragDriver& drag);

    // A pointer went down; a pointer already down is ignored (its first press stands).
    Target Down(PointerId pointer, glm::vec2 screenPoint);
    void Move(PointerId pointer, glm::vec2 screenPoint);
    // A pointer came up: ends its drag or presses its control. Returns whether a control
    // reacted.
    bool Up(PointerId pointer, glm::vec2 screenPoint);
    // Forgets every pointer without pressing anything and ends the drag (focus lost, the
    // touches cancelled).
    void CancelAll();

    bool IsDown(PointerId pointer) const { return _presses.contains(pointer); }

    // The active screen-space canvases, topmost first.
    static std::vector<engine::UiCanvas*> ScreenCanvases(const engine::Scene& scene);

private:
    struct Press {
        Target target = Target::Joystick;
        engine::Handle<engine::UiSelectable> control;  // the control pressed, if any
        int dragPointer = 0;  // the id the drag driver knows this pointer by
    };

    // Whether a canvas catches the point, and which control, if any, it reaches.
    bool CanvasAt(glm::vec2 screenPoint, engine::UiSelectable** control) const;

    engine::Scene& _scene;
    engine::JoystickDragDriver& _drag;
    std::unordered_map<PointerId, Press> _presses;
    int _nextDragPointer = 1;
};

}  // namespace frontend
