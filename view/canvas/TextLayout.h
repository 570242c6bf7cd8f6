#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiText.h"

namespace frontend {

// The width and height in pixels of one line of text at a font size in pixels; the painter
// asks the real font, tests pass a stand-in.
using TextMeasure = std::function<glm::vec2(std::string_view text, float fontPixels)>;

// A label broken into lines and anchored in its box.
struct TextBlock {
    struct Line {
        std::string text;
        glm::vec2 topLeft{0.0f};  // window pixels
        float width = 0.0f;       // pixels
    };
    std::vector<Line> lines;
    float fontPixels = 0.0f;  // the size the lines are drawn at, after any shrinking
};

// Lays a label out in a box of window pixels (boxMin top-left, boxMax bottom-right) with the
// canvas's alignment. A label too wide for its box is first broken at spaces, when the box
// is tall enough for more than one line, and then shrunk until it fits, down to half its
// size; past that it overflows its box evenly on the aligned side, which stays readable,
// rather than being cut. Explicit line breaks ("\n") are kept.
TextBlock LayoutText(std::string_view text, float fontPixels, engine::UiText::Alignment alignment,
                     glm::vec2 boxMin, glm::vec2 boxMax, const TextMeasure& measure);

// The horizontal and vertical anchoring of an alignment, 0 (left / top), 0.5 or 1 (right /
// bottom), in window terms.
glm::vec2 AlignmentAnchor(engine::UiText::Alignment alignment);

}  // namespace frontend
