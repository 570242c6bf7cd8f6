/*
 * Builds longer paths from shorter ones, each step on a copy, so a parent path can be extended
 * again for its next child.
 */
#include "game/data/JsonPath.h"

namespace Game::SceneData {

JsonPath JsonPath::operator/(std::string_view key) const {
    JsonPath child = *this;
    child._text.push_back('/');
    // Escaping in one pass keeps added tildes from being escaped again: "a/~b" becomes "a~1~0b".
    for (const char c : key) {
        if (c == '~') {
            child._text += "~0";
        } else if (c == '/') {
            child._text += "~1";
        } else {
            child._text.push_back(c);
        }
    }
    return child;
}

JsonPath JsonPath::operator/(std::size_t index) const {
    JsonPath child = *this;
    child._text.push_back('/');
    child._text += std::to_string(index);
    return child;
}

}  // namespace Game::SceneData
