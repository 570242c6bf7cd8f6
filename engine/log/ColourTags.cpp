#include "engine/log/ColourTags.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::string_view kOpenPrefix = "<color=#";
constexpr std::string_view kClose = "</color>";

struct Tag {
    std::size_t begin = 0;
    std::size_t length = 0;
    std::optional<TagColour> colour;  // set for an opening tag, empty for a closing one
    bool paired = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::uint8_t> HexByte(std::string_view text, std::size_t at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(high * 16 + low);
}

// The opening tag starting at `at`, with its length, if one is there.
std::optional<Tag> ReadOpeningTag(std::string_view text, std::size_t at) {
    if (text.substr(at, kOpenPrefix.size()) != kOpenPrefix) {
        return std::nullopt;
    }
    const std::size_t digits = at + kOpenPrefix.size();
    for (const std::size_t count : {std::size_t{6}, std::size_t{8}}) {
        if (digits + count >= text.size() || text[digits + count] != '>') {
            continue;
        }
        TagColour colour;
        std::uint8_t* const channels[] = {&colour.r, &colour.g, &colour.b};
        bool valid = true;
        for (std::size_t i = 0; i < count / 2 && valid; ++i) {
            const auto byte = HexByte(text, digits + i * 2);
            valid = byte.has_value();
            if (valid && i < 3) {
                *channels[i] = *byte;
            }
        }
        if (valid) {
            return Tag{at, kOpenPrefix.size() + count + 1, colour, false};
        }
    }
    return std::nullopt;
}

// Every well-formed tag in order, with pairs marked. Pairing is done up front so that a
// tag without a partner can be left in the text.
std::vector<Tag> FindTags(std::string_view text) {
    std::vector<Tag> tags;
    std::vector<std::size_t> open;
    for (std::size_t at = text.find('<'); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        if (auto opening = ReadOpeningTag(text, at)) {
            open.push_back(tags.size());
            tags.push_back(*opening);
        } else if (text.substr(at, kClose.size()) == kClose && !open.empty()) {
            tags[open.back()].paired = true;
            open.pop_back();
            tags.push_back(Tag{at, kClose.size(), std::nullopt, true});
        }
    }
    return tags;
}

}  // namespace

std::vector<ColourRun> SplitColourRuns(std::string_view text) {
    std::vector<ColourRun> runs;
    std::vector<TagColour> colours;
    std::size_t textBegin = 0;
    const auto flush = [&](std::size_t end) {
        if (end > textBegin) {
            std::optional<TagColour> colour;
            if (!colours.empty()) {
                colour = colours.back();
            }
            runs.push_back(ColourRun{text.substr(textBegin, end - textBegin), colour});
        }
    };
    for (const Tag& tag : FindTags(text)) {
        if (!tag.paired) {
            continue;
        }
        flush(tag.begin);
        if (tag.colour) {
            colours.push_back(*tag.colour);
        } else {
            colours.pop_back();
        }
        textBegin = tag.begin + tag.length;
    }
    flush(text.size());
    return runs;
}

std::string StripColourTags(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (const ColourRun& run : SplitColourRuns(text)) {
        plain += run.text;
    }
    return plain;
}

std::string RenderColourTagsAnsi(std::string_view text) {
    std::string rendered;
    rendered.reserve(text.size() + 32);
    for (const ColourRun& run : SplitColourRuns(text)) {
        if (run.colour) {
            // Each run sets its colour and resets after itself, so a run after a nested tag
            // gets the outer colour back without tracking what the terminal last showed.
            rendered +=
                fmt::format("\x1b[38;2;{};{};{}m", run.colour->r, run.colour->g, run.colour->b);
            rendered += run.text;
            rendered += "\x1b[0m";
        } else {
            rendered += run.text;
        }
    }
    return rendered;
}

}  // namespace engine
