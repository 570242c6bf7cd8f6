#pragma once

#include <string>

#include "engine/object/Cloneable.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A text label drawn in the element's rectangle in its colour. Labels do not catch presses
// by default, so a label on a button leaves the press to the button.
class UiText final : public Cloneable<UiText, UiElement> {
public:
    enum class Alignment {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight,
    };

    std::string text;        // UTF-8
    std::string font;        // the font's name; empty for the default font
    float fontSize = 36.0f;  // canvas units, > 0
    Alignment alignment = Alignment::Center;

    UiText();
};

}  // namespace engine
