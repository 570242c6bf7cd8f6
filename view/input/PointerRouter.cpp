/*
 * Follows each pointer from press to lift. Down asks CanvasAt whether a canvas catches the point
 * and stores the answer as a Press; Move and Up go by that stored target, so a drag that crosses a
 * canvas keeps steering and a press begun on a canvas never starts to. Up then ends the drag or
 * presses the control.
 */
#include "view/input/PointerRouter.h"

#include "engine/input/JoystickDragDriver.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSelectable.h"

namespace frontend {

PointerRouter::PointerRouter(engine::Scene& scene, engine::JoystickDragDriver& drag)
    : _scene(scene), _drag(drag) {}

PointerRouter::Target PointerRouter::Down(PointerId pointer, glm::vec2 screenPoint) {
    if (auto it = _presses.find(pointer); it != _presses.end()) {
        return it->second.target;
    }
    Press press;
    engine::UiSelectable* control = nullptr;
    if (CanvasAt(screenPoint, &control)) {
        press.target = Target::Canvas;
        // With no control under the point the handle stays empty, and Up finds nothing to press.
        if (control != nullptr) {
            press.control = engine::MakeHandle(*control);
        }
    } else {
        press.target = Target::Joystick;
        // Each press gets an id of its own, so a late lift of an earlier press can never
        // end a later drag. A press while another drag is on is ignored by the driver.
        press.dragPointer = _nextDragPointer++;
        _drag.PointerDown(screenPoint, press.dragPointer);
    }
    const Target target = press.target;
    _presses.emplace(pointer, std::move(press));
    return target;
}

void PointerRouter::Move(PointerId pointer, glm::vec2 screenPoint) {
    const auto it = _presses.find(pointer);
    if (it != _presses.end() && it->second.target == Target::Joystick) {
        _drag.PointerMove(screenPoint, it->second.dragPointer);
    }
}

bool PointerRouter::Up(PointerId pointer, glm::vec2 screenPoint) {
    const auto it = _presses.find(pointer);
    if (it == _presses.end()) {
        return false;
    }
    // The entry is taken out before the driver or the control is called, so a handler that comes
    // back into this router, through CancelAll for instance, cannot disturb the press in use here.
    const Press press = std::move(it->second);
    _presses.erase(it);
    if (press.target == Target::Joystick) {
        _drag.PointerUp(press.dragPointer);
        return false;
    }
    // The control may have gone (or been hidden) since the press; then nothing happens.
    engine::UiSelectable* pressed = press.control.Get();
    if (pressed == nullptr) {
        return false;
    }
    engine::UiSelectable* under = nullptr;
    // The control has to be the topmost hit again: one now covered by another canvas is not
    // pressed.
    if (!CanvasAt(screenPoint, &under) || under != pressed) {
        return false;
    }
    return pressed->Press();
}

// A lift that arrives after this finds no entry and returns false. The drag ids keep counting up,
// so an old one is not handed out again.
void PointerRouter::CancelAll() {
    _presses.clear();
    _drag.Cancel();
}

std::vector<engine::UiCanvas*> PointerRouter::ScreenCanvases(const engine::Scene& scene) {
    std::vector<engine::UiCanvas*> canvases;
    const auto& objects = scene.Objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const engine::GameObject& object = **it;
        if (!object.ActiveInHierarchy()) {
            continue;
        }
        engine::UiCanvas* canvas = object.GetComponent<engine::UiCanvas>();
        if (canvas != nullptr && canvas->IsActiveAndEnabled() &&
            canvas->renderMode == engine::UiCanvas::RenderMode::ScreenSpace) {
            canvases.push_back(canvas);
        }
    }
    return canvases;
}

bool PointerRouter::CanvasAt(glm::vec2 screenPoint, engine::UiSelectable** control) const {
    for (engine::UiCanvas* canvas : ScreenCanvases(_scene)) {
        const glm::vec2 canvasPoint = canvas->ScreenToCanvas(screenPoint);
        // The first canvas hit ends the search even when SelectableAt finds no control there, so a
        // button on a lower canvas cannot be pressed through it.
        if (canvas->Raycast(canvasPoint) != nullptr) {
            *control = canvas->SelectableAt(canvasPoint);
            return true;
        }
    }
    *control = nullptr;
    return false;
}

}  // namespace frontend
