/*
 * Works out where an overlay image is cut and answers drawing and press queries from that. GetMask
 * picks the cutting element, GetHoleRect turns it into a rectangle, ShowsAt takes that rectangle
 * out of the image's own, and CatchesPoint builds on ShowsAt.
 */
#include "game/flow/screens/CutOutMask.h"

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiMask.h"

namespace Korvan::UI {

const engine::UiElement* CutOutMask::GetMask() const {
    const engine::UiElement* found = mask;
    if (found == nullptr) {
        // Starts at the parent, so the image's own object is never taken as its mask. The search
        // ends at the nearest element even if that one is hidden; a visible one further up is not
        // tried.
        for (const engine::Transform* t = GetTransform().GetParent(); t != nullptr;
             t = t->GetParent()) {
            if (const auto* element = t->GetGameObject().GetComponent<engine::UiElement>()) {
                found = element;
                break;
            }
        }
    }
    // A hidden mask writes nothing, so it cuts nothing either.
    return found != nullptr && found->IsVisible() ? found : nullptr;
}

std::optional<engine::UiRect> CutOutMask::GetHoleRect() const {
    const engine::UiElement* cutBy = GetMask();
    if (cutBy == nullptr) {
        return std::nullopt;
    }
    if (const auto* shaped = dynamic_cast<const engine::UiMask*>(cutBy)) {
        return shaped->GetShapeRect();
    }
    return cutBy->GetRect();
}

bool CutOutMask::ShowsAt(glm::vec2 canvasPoint) const {
    if (!GetRect().Contains(canvasPoint)) {
        return false;
    }
    const std::optional<engine::UiRect> hole = GetHoleRect();
    // With an image spanning 0 to 100 on both axes and a hole from 40 to 60, (50, 50) gives false
    // and (10, 10) gives true.
    return !hole || !hole->Contains(canvasPoint);
}

bool CutOutMask::CatchesPoint(glm::vec2 canvasPoint) const {
    return raycastTarget && IsVisible() && ShowsAt(canvasPoint);
}

void CutOutMask::RemapReferences(const engine::CloneMap& map) {
    engine::UiImage::RemapReferences(map);
    map.Remap(mask);
}

}  // namespace Korvan::UI
