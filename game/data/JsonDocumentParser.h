#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/JsonPath.h"

namespace Game::SceneData {

// Parses a scene or template file's text and says where it goes wrong, by JSON path, in the
// cases the plain parser would hide or only place by byte: a key given twice in one object
// (the parser would keep the last one without a word), a number too large for any number
// type (the parser would throw out of range) and text that is not JSON at all.
class JsonDocumentParser {
public:
    struct Problem {
        JsonPath path;
        std::string message;
    };
    struct Parsed {
        std::optional<nlohmann::json> document;  // empty when the text does not parse
        std::vector<Problem> problems;           // also for a document that parses
    };

    static Parsed Parse(std::string_view text);
};

}  // namespace Game::SceneData
