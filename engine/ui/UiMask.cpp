/*
 * Decides where a mask shows and so where it catches presses.
 */
#include "engine/ui/UiMask.h"

#include "engine/object/CloneMap.h"

namespace engine {

UiRect UiMask::GetShapeRect() const {
    return target ? target->GetRect() : GetRect();
}

bool UiMask::ShowsAt(glm::vec2 canvasPoint) const {
    if (!GetRect().Contains(canvasPoint)) {
        return false;
    }
    // Inverted without a target, the shape equals the mask's own rect, so it shows nowhere.
    return GetShapeRect().Contains(canvasPoint) != inverted;
}

bool UiMask::CatchesPoint(glm::vec2 canvasPoint) const {
    return raycastTarget && IsVisible() && ShowsAt(canvasPoint);
}

void UiMask::RemapReferences(const CloneMap& map) {
    map.Remap(target);
}

}  // namespace engine
