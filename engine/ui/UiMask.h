#pragma once

#include "engine/object/Cloneable.h"
#include "engine/ui/UiImage.h"

namespace engine {

class CloneMap;

// An image shaped by another element's rectangle. Not inverted, it shows only inside that
// shape; inverted, it shows everywhere in its own rect except inside it, which cuts a hole
// into an overlay (a tutorial darkening the screen around the one button to press).
// Presses fall through wherever it does not show.
class UiMask final : public Cloneable<UiMask, UiImage> {
public:
    bool inverted = true;  // true: a hole in the shape; false: only the shape shows
    // The element whose rect is the shape; without one the shape is the mask's own rect.
    UiElement* target = nullptr;

    UiRect GetShapeRect() const;
    // Whether the mask's image shows at the canvas point.
    bool ShowsAt(glm::vec2 canvasPoint) const;

    bool CatchesPoint(glm::vec2 canvasPoint) const override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace engine
