/*
 * Computes an element's rectangle from its anchors, pivot, size and offset. GetRect and
 * GetParentRect call each other up the hierarchy until a canvas or the root ends the climb, and
 * nothing is cached, so a changed ancestor shows in the next call.
 */
#include "engine/ui/UiElement.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

UiRect UiElement::GetRect() const {
    const UiRect parent = GetParentRect();
    const glm::vec2 anchorLow = parent.min + anchorMin * parent.Size();
    const glm::vec2 anchorHigh = parent.min + anchorMax * parent.Size();
    // With a parent 0 to 200 wide, anchors 0 and 1, pivot 0.5, offset 0 and size -20, the extent
    // is 180 and the pivot at 100, giving 10 to 190.
    const glm::vec2 extent = (anchorHigh - anchorLow) + size;
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + offset;
    UiRect rect;
    rect.min = pivotAt - extent * pivot;
    rect.max = rect.min + extent;
    return rect;
}

UiRect UiElement::GetParentRect() const {
    const GameObject& own = GetGameObject();
    if (const UiCanvas* canvas = own.GetComponent<UiCanvas>()) {
        return canvas->GetRect();
    }
    for (const Transform* t = own.GetTransform().GetParent(); t != nullptr; t = t->GetParent()) {
        const GameObject& object = t->GetGameObject();
        // Tested before the canvas, so an object carrying both yields its element's rect.
        if (const UiElement* element = object.GetComponent<UiElement>()) {
            return element->GetRect();
        }
        if (const UiCanvas* canvas = object.GetComponent<UiCanvas>()) {
            return canvas->GetRect();
        }
    }
    return UiRect{};
}

UiCanvas* UiElement::GetCanvas() const {
    return GetGameObject().GetComponentInParent<UiCanvas>();
}

void UiElement::SetVisible(bool visible) {
    GetGameObject().SetActive(visible);
}

void UiElement::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    size = glm::vec2(0.0f);
    offset = glm::vec2(0.0f);
    pivot = glm::vec2(0.5f);
}

bool UiElement::CatchesPoint(glm::vec2 canvasPoint) const {
    return raycastTarget && IsVisible() && GetRect().Contains(canvasPoint);
}

}  // namespace engine
