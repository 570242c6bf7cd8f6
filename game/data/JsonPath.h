#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Game::SceneData {

// A place in a JSON document written as a JSON pointer ("/objects/12/components/0/settings"),
// the form every loading problem names its place by. The empty path is the whole document.
class JsonPath {
public:
    JsonPath() = default;

    // The member `key` of the object here; "~" and "/" in the key are escaped as JSON
    // pointers escape them ("~0", "~1").
    JsonPath operator/(std::string_view key) const;
    // The element `index` of the array here.
    JsonPath operator/(std::size_t index) const;

    const std::string& Text() const { return _text; }
    bool IsRoot() const { return _text.empty(); }
    bool operator==(const JsonPath&) const = default;

private:
    std::string _text;
};

}  // namespace Game::SceneData
