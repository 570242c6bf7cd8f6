#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/object/Cloneable.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace engine {
class CloneMap;
class UiElement;
}  // namespace engine

namespace Korvan::UI {

// An image drawn everywhere in its rectangle except where its mask is, so that the mask's
// shape shows as a hole: a darkening overlay with a window onto the one thing to look at.
// The usual set-up places the image under the mask element (a child, stretched well past
// it) so that moving the mask moves the hole.
//
// The mask is `mask` when set, otherwise the element the image is placed under (its
// nearest ancestor element). A mask that is a UiMask cuts its shape; any other element
// cuts its rectangle. With no mask, or a mask that is hidden, nothing is cut and the image
// is drawn whole. Presses fall through the hole as if the image were not there.
class CutOutMask final : public engine::Cloneable<CutOutMask, engine::UiImage> {
public:
    // The element whose shape is cut out (non-owning); null: the one the image is under.
    engine::UiElement* mask = nullptr;

    // The mask the image is cut by now, or null when nothing cuts it.
    const engine::UiElement* GetMask() const;
    // The canvas rectangle cut out of the image, if any; the front end draws the image
    // over its own rectangle without this one.
    std::optional<engine::UiRect> GetHoleRect() const;
    // Whether the image is drawn at the canvas point.
    bool ShowsAt(glm::vec2 canvasPoint) const;

    bool CatchesPoint(glm::vec2 canvasPoint) const override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Korvan::UI
