/*
 * Converts between screen pixels and canvas units, and finds what a press hits. Both conversions
 * rest on ScaleFactorFor, one dividing and the other multiplying by it, so they undo each other.
 * Hit testing gathers the visible elements in draw order, searches them from the back of the list,
 * then climbs from the hit element to the selectable that takes the press.
 */
#include "engine/ui/UiCanvas.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

namespace {

// An inactive object hides its whole subtree, while a disabled element is only left out itself and
// its children are still visited.
void CollectVisible(const GameObject& object, std::vector<UiElement*>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (UiElement* element = object.GetComponent<UiElement>(); element && element->IsVisible()) {
        out.push_back(element);
    }
    for (const Transform* child : object.GetTransform().Children()) {
        CollectVisible(child->GetGameObject(), out);
    }
}

}  // namespace

void UiCanvas::SetScreenSize(glm::vec2 pixels) {
    ENGINE_ASSERT(pixels.x > 0.0f && pixels.y > 0.0f,
                  "UiCanvas::SetScreenSize needs a screen of at least one pixel each way");
    _screenSize = pixels;
}

glm::vec2 UiCanvas::GetScreenSize() const {
    return _screenSize.x > 0.0f && _screenSize.y > 0.0f ? _screenSize : referenceResolution;
}

float UiCanvas::ScaleFactorFor(glm::vec2 screenSize) const {
    if (renderMode == RenderMode::WorldSpace) {
        return 1.0f;
    }
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    ENGINE_ASSERT(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f,
                  "UiCanvas::referenceResolution must be positive on both axes");
    // Blending in log space keeps a screen twice as wide and half as high at scale 1 for
    // match 0.5, where a plain average would not.
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    // For a 2160 x 960 screen and a 1080 x 1920 reference the logs are 1 and -1; match 0.5 gives
    // exp2(0) = 1, while averaging the ratios 2 and 0.5 would give 1.25.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

glm::vec2 UiCanvas::CanvasSizeFor(glm::vec2 screenSize) const {
    if (renderMode == RenderMode::WorldSpace) {
        return referenceResolution;
    }
    return screenSize / ScaleFactorFor(screenSize);
}

glm::vec2 UiCanvas::ScreenToCanvas(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    return screenPoint / ScaleFactorFor(screenSize);
}

glm::vec2 UiCanvas::CanvasToScreen(glm::vec2 canvasPoint, glm::vec2 screenSize) const {
    return canvasPoint * ScaleFactorFor(screenSize);
}

glm::vec2 UiCanvas::ScreenToCanvas(glm::vec2 screenPoint) const {
    return ScreenToCanvas(screenPoint, GetScreenSize());
}

glm::vec2 UiCanvas::CanvasToScreen(glm::vec2 canvasPoint) const {
    return CanvasToScreen(canvasPoint, GetScreenSize());
}

std::vector<UiElement*> UiCanvas::VisibleElements() const {
    std::vector<UiElement*> elements;
    CollectVisible(GetGameObject(), elements);
    return elements;
}

UiElement* UiCanvas::Raycast(glm::vec2 canvasPoint) const {
    const std::vector<UiElement*> elements = VisibleElements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if ((*it)->CatchesPoint(canvasPoint)) {
            return *it;
        }
    }
    return nullptr;
}

UiSelectable* UiCanvas::SelectableAt(glm::vec2 canvasPoint) const {
    const UiElement* hit = Raycast(canvasPoint);
    if (!hit) {
        return nullptr;
    }
    // The press belongs to the nearest selectable at or above the hit, within this canvas.
    for (const Transform* t = &hit->GetTransform(); t != nullptr; t = t->GetParent()) {
        if (UiSelectable* selectable = t->GetGameObject().GetComponent<UiSelectable>()) {
            // The first selectable found ends the climb even when it is not interactable, so an
            // outer one never gets its press.
            return selectable->IsInteractable() ? selectable : nullptr;
        }
        // Tested after the lookup, so a selectable on the canvas's own object still counts.
        if (&t->GetGameObject() == &GetGameObject()) {
            break;
        }
    }
    return nullptr;
}

// Null also when a selectable other than a button is there, as the cast then fails.
UiButton* UiCanvas::ButtonAt(glm::vec2 canvasPoint) const {
    return dynamic_cast<UiButton*>(SelectableAt(canvasPoint));
}

// False also when a selectable is found but its Press refuses.
bool UiCanvas::Click(glm::vec2 canvasPoint) {
    UiSelectable* selectable = SelectableAt(canvasPoint);
    return selectable != nullptr && selectable->Press();
}

}  // namespace engine
