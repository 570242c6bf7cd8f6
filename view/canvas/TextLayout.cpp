/*
 * Breaks, shrinks and places a label, relying on the caller's measure function for text widths.
 * The text is split at its explicit breaks first, and those paragraphs are the starting point for
 * each later attempt. Wrapping at full size is tried before any shrinking, and the chosen size
 * then serves as both font size and line pitch. Alignment only matters at the end, when the
 * finished lines are placed.
 */
#include "view/canvas/TextLayout.h"

#include <algorithm>
#include <glm/common.hpp>

namespace frontend {

namespace {

using Alignment = engine::UiText::Alignment;

// The smallest share of its size a label is shrunk to before it may overflow.
constexpr float kMinShrink = 0.5f;
// Shrinking steps: a few percent each, so the label stays as big as it can.
constexpr float kShrinkStep = 0.94f;

// Gives one line more than there are breaks, so "a\n\nb" keeps its blank middle line and a text
// ending in a break gets a blank last one.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Greedy word wrap of one paragraph into lines no wider than width; a single word wider
// than that stays on a line of its own.
std::vector<std::string> Wrap(const std::string& paragraph, float width, float fontPixels,
                              const TextMeasure& measure) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    // The test includes start == size, so a trailing space is followed by one last empty word and
    // stays on the line, and an empty paragraph still yields one blank line. Leading spaces are
    // dropped, because the line is still empty when the next word arrives.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) {
            end = paragraph.size();
        }
        const std::string word = paragraph.substr(start, end - start);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The check for an empty line keeps a first word that is too wide from pushing a blank
        // line ahead of itself.
        if (!line.empty() && measure(candidate, fontPixels).x > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        start = end + 1;
    }
    lines.push_back(line);
    return lines;
}

float WidestLine(const std::vector<std::string>& lines, float fontPixels,
                 const TextMeasure& measure) {
    float widest = 0.0f;
    for (const std::string& line : lines) {
        widest = std::max(widest, measure(line, fontPixels).x);
    }
    return widest;
}

}  // namespace

glm::vec2 AlignmentAnchor(Alignment alignment) {
    switch (alignment) {
        case Alignment::TopLeft:
            return {0.0f, 0.0f};
        case Alignment::Top:
            return {0.5f, 0.0f};
        case Alignment::TopRight:
            return {1.0f, 0.0f};
        case Alignment::Left:
            return {0.0f, 0.5f};
        case Alignment::Center:
            return {0.5f, 0.5f};
        case Alignment::Right:
            return {1.0f, 0.5f};
        case Alignment::BottomLeft:
            return {0.0f, 1.0f};
        case Alignment::Bottom:
            return {0.5f, 1.0f};
        case Alignment::BottomRight:
            return {1.0f, 1.0f};
    }
    return {0.5f, 0.5f};
}

TextBlock LayoutText(std::string_view text, float fontPixels, Alignment alignment, glm::vec2 boxMin,
                     glm::vec2 boxMax, const TextMeasure& measure) {
    TextBlock block;
    if (text.empty() || fontPixels <= 0.0f) {
        return block;
    }
    // A box whose corners are swapped on an axis counts as zero wide or high there, not negative.
    const glm::vec2 box = glm::max(boxMax - boxMin, glm::vec2(0.0f));
    const std::vector<std::string> paragraphs = SplitLines(text);

    float size = fontPixels;
    std::vector<std::string> lines = paragraphs;
    // Half a pixel of slack absorbs rounding: two lines at 20 pixels need 40 and still fit a box
    // 39.5 high.
    const auto fits = [&](const std::vector<std::string>& candidate, float pixels) {
        return WidestLine(candidate, pixels, measure) <= box.x + 0.5f &&
               static_cast<float>(candidate.size()) * pixels <= box.y + 0.5f;
    };
    const auto wrapped = [&](float pixels) {
        std::vector<std::string> out;
        for (const std::string& paragraph : paragraphs) {
            for (std::string& line : Wrap(paragraph, box.x, pixels, measure)) {
                out.push_back(std::move(line));
            }
        }
        return out;
    };
    if (!fits(lines, size)) {
        // Breaking keeps the size when the box has room for the extra lines.
        std::vector<std::string> broken = wrapped(size);
        // Each paragraph wraps to at least one line, so an equal count means no break was made and
        // only a smaller size can help.
        if (broken.size() > lines.size() && fits(broken, size)) {
            lines = std::move(broken);
        } else {
            // From 20 pixels the sizes run 18.8, 17.7 and so on; the twelfth step is clamped to
            // exactly 10, which ends the loop. At each size the unbroken paragraphs are tried
            // before wrapping, so a label is not broken where shrinking alone is enough.
            while (size > fontPixels * kMinShrink) {
                size = std::max(size * kShrinkStep, fontPixels * kMinShrink);
                if (fits(paragraphs, size)) {
                    lines = paragraphs;
                    break;
                }
                broken = wrapped(size);
                if (fits(broken, size)) {
                    lines = std::move(broken);
                    break;
                }
                // A label that fits at no size leaves the loop as its unbroken paragraphs at the
                // smallest size.
                lines = paragraphs;
            }
        }
    }

    block.fontPixels = size;
    const glm::vec2 anchor = AlignmentAnchor(alignment);
    const float blockHeight = static_cast<float>(lines.size()) * size;
    float top = boxMin.y + (box.y - blockHeight) * anchor.y;
    for (std::string& line : lines) {
        const float width = measure(line, size).x;
        TextBlock::Line placed;
        placed.width = width;
        // The spare width may be negative: a 140 pixel line in a 100 pixel box starts at 0 for
        // left, -20 for centre and -40 for right.
        placed.topLeft = {boxMin.x + (box.x - width) * anchor.x, top};
        placed.text = std::move(line);
        block.lines.push_back(std::move(placed));
        top += size;
    }
    return block;
}

}  // namespace frontend
