#pragma once

#include <string>

#include "engine/object/Cloneable.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A sprite drawn in the element's rectangle, tinted by its colour, optionally filled only in
// part (a progress ring, a bar).
class UiImage : public Cloneable<UiImage, UiElement> {
public:
    enum class FillMethod {
        None,        // the whole sprite; fillAmount is ignored
        Horizontal,  // from the left edge
        Vertical,    // from the bottom edge
        Radial,      // clockwise from the top, around the centre
    };

    std::string sprite;  // the sprite's name; empty draws a plain rectangle of the colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;      // share of the sprite drawn, 0..1
    bool preserveAspect = false;  // fit the sprite into the rect without stretching it

    // For code and tweens that drive the fill: the value is clamped to 0..1.
    void SetFillAmount(float amount);
};

}  // namespace engine
