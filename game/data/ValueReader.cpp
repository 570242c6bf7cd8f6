/*
 * Holds the parts of value reading that need no template: the wording of problem messages and the
 * guess behind a "did you mean" hint. The templates in the header find a wrong value and call
 * these for the text. DidYouMean asks ClosestName, which measures each candidate with EditDistance
 * and gives an empty string when none is near enough.
 */
#include "game/data/ValueReader.h"

#include <algorithm>
#include <cctype>

namespace Game::SceneData {
namespace {

constexpr std::size_t kShownLength = 60;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for text outside ASCII.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Edits (insert, delete, replace, swap of two neighbours) from a to b, case ignored: the
// slips of a keyboard.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    const std::string x = Lower(a);
    const std::string y = Lower(b);
    const std::size_t width = y.size() + 1;
    // One flat table, row after row: the cell at i, j holds the edits that turn the first i
    // letters of x into the first j of y.
    std::vector<std::size_t> d((x.size() + 1) * width);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
    for (std::size_t i = 0; i <= x.size(); ++i) {
        at(i, 0) = i;
    }
    for (std::size_t j = 0; j <= y.size(); ++j) {
        at(0, j) = j;
    }
    for (std::size_t i = 1; i <= x.size(); ++i) {
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t cost = x[i - 1] == y[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            // Two swapped neighbours count as one edit instead of two replacements, so "palyer" is
            // 1 away from "player".
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1]) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(x.size(), y.size());
}

}  // namespace

std::string ShownValue(const nlohmann::json& value) {
    // With the replace handler, broken UTF-8 in a value is shown with a substitute character; the
    // default handler would throw while the message is being built.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShownLength) {
        text.resize(kShownLength);
        text += "...";
    }
    return text;
}

void OutOfRange(ReadContext& context, const JsonPath& path, const nlohmann::json& value,
                std::string_view what) {
    // The limits are picked by comparing the text, so the int reader must pass exactly these
    // words.
    const std::string limits =
        what == "a whole number" ? "from -2147483648 to 2147483647" : "at most 3.4e+38 in size";
    context.Problem(path, ShownValue(value) + " is out of range for " + std::string(what) + " (" +
                              limits + ")");
}

std::string ShownNumber(double value) {
    // The bound of 1e15 keeps the cast within long long. So 2.0 shows as "2", while 0.5 goes
    // through the JSON form.
    return std::floor(value) == value && std::abs(value) < 1e15
               ? std::to_string(static_cast<long long>(value))
               : ShownValue(nlohmann::json(value));
}

std::string DescribeRange(const FieldInfo& info) {
    const auto number = ShownNumber;
    std::string text;
    if (info.minimum) {
        text = (info.minimumExcluded ? "above " : "at least ") + number(*info.minimum);
    }
    if (info.maximum) {
        // With no minimum the text is still empty, so the phrase starts without a comma; with no
        // limits at all the result is empty.
        text += (text.empty() ? "at most " : ", at most ") + number(*info.maximum);
    }
    return text;
}

std::string ClosestName(std::string_view name, std::span<const std::string_view> candidates) {
    // Close enough to be a slip of the keyboard: a third of the name, at least 1, at most 3.
    const std::size_t allowed = std::clamp<std::size_t>(name.size() / 3, 1, 3);
    std::string best;
    // Starting one past the limit lets a distance equal to it win. A name of 7 letters allows 2
    // edits, so this starts at 3.
    std::size_t bestDistance = allowed + 1;
    for (const std::string_view candidate : candidates) {
        const std::size_t distance = EditDistance(name, candidate);
        // The strict comparison keeps the earlier candidate on a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = std::string(candidate);
        }
    }
    return best;
}

std::string DidYouMean(std::string_view name, std::span<const std::string_view> candidates) {
    const std::string closest = ClosestName(name, candidates);
    // The hint begins with a comma because callers append it straight to their message.
    return closest.empty() ? std::string() : ", did you mean \"" + closest + "\"?";
}

}  // namespace Game::SceneData
