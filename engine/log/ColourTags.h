#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A 24-bit colour as the game writes it in a colour tag; alpha is read but not kept,
// since neither a terminal nor a plain text file can show it.
struct TagColour {
    std::uint8_t r = 0;  // red, 0..255
    std::uint8_t g = 0;  // green, 0..255
    std::uint8_t b = 0;  // blue, 0..255

    bool operator==(const TagColour&) const = default;
};

// A stretch of log text with the colour the tags around it give it (none outside tags).
struct ColourRun {
    std::string_view text;            // points into the text that was split
    std::optional<TagColour> colour;  // the innermost open tag's colour, if any
};

// Splits text marked up with <color=#RRGGBB>...</color> (or #RRGGBBAA, hex digits in either
// case) into runs. Tags nest; closing one restores the colour of the tag around it. A tag
// counts only when it is well formed and paired: a lone opening or closing tag, a named
// colour or a malformed one stays in the text as it is. Empty runs are left out.
std::vector<ColourRun> SplitColourRuns(std::string_view text);

// The text with its colour tags taken out, as a plain console or a test wants to read it.
std::string StripColourTags(std::string_view text);

// The text with its colour tags turned into 24-bit ANSI terminal colours.
std::string RenderColourTagsAnsi(std::string_view text);

}  // namespace engine
