#include "game/data/JsonDocumentParser.h"

#include <fmt/format.h>

#include <set>
#include <utility>

namespace Game::SceneData {
namespace {

using nlohmann::json;

constexpr std::size_t kShownNumberLength = 24;

// "[json.exception.parse_error.101] parse error at line 1..." -> "parse error at line 1..."
std::string WithoutTag(std::string message) {
    if (!message.empty() && message.front() == '[') {
        if (const auto end = message.find("] "); end != std::string::npos) {
            message.erase(0, end + 2);
        }
    }
    return message;
}

// The number the parser choked on, from "number overflow parsing '1e400'", cut short.
std::string OverflowingNumber(const std::string& message) {
    const auto open = message.find('\'');
    const auto close = message.rfind('\'');
    if (open == std::string::npos || close <= open) {
        return "a number";
    }
    std::string number = message.substr(open + 1, close - open - 1);
    if (number.size() > kShownNumberLength) {
        number =
            fmt::format("{}... ({} digits)", number.substr(0, kShownNumberLength), number.size());
    }
    return number;
}

// Where the parser stands: one frame per open object or array.
class PathTracker {
public:
    explicit PathTracker(std::vector<JsonDocumentParser::Problem>& problems)
        : _problems(problems) {}

    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                _frames.push_back(
                    Frame{event == json::parse_event_t::array_start, Here(), 0, {}, {}});
                break;
            case json::parse_event_t::key: {
                Frame& frame = _frames.back();
                frame.key = parsed.get<std::string>();
                if (!frame.keys.insert(frame.key).second) {
                    _problems.push_back(
                        {Here(), fmt::format("\"{}\" is given twice in this object; only the "
                                             "last would count, so give it once",
                                             frame.key)});
                }
                break;
            }
            case json::parse_event_t::value:
                Advance();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                _frames.pop_back();
                Advance();
                break;
        }
        return true;
    }

    // The path of the value being read now.
    JsonPath Here() const {
        if (_frames.empty()) {
            return {};
        }
        const Frame& frame = _frames.back();
        return frame.array ? frame.path / frame.index : frame.path / frame.key;
    }

private:
    struct Frame {
        bool array = false;
        JsonPath path;
        std::size_t index = 0;  // arrays: the element being read
        std::string key;        // objects: the member being read
        std::set<std::string, std::less<>> keys;
    };

    void Advance() {
        if (!_frames.empty() && _frames.back().array) {
            ++_frames.back().index;
        }
    }

    std::vector<JsonDocumentParser::Problem>& _problems;
    std::vector<Frame> _frames;
};

}  // namespace

JsonDocumentParser::Parsed JsonDocumentParser::Parse(std::string_view text) {
    Parsed parsed;
    PathTracker tracker(parsed.problems);
    try {
        parsed.document =
            json::parse(text.begin(), text.end(),
                        [&tracker](int depth, json::parse_event_t event, json& value) {
                            return tracker(depth, event, value);
                        });
    } catch (const json::out_of_range& error) {
        parsed.problems.push_back(
            {tracker.Here(),
             fmt::format("{} is out of range for a number (at most about 1.8e308 in size)",
                         OverflowingNumber(error.what()))});
    } catch (const json::parse_error& error) {
        // The parser's own message places it by line and column, which is what a broken
        // text needs; the file as a whole is the place.
        parsed.problems.push_back({JsonPath(), "not valid JSON: " + WithoutTag(error.what())});
    }
    return parsed;
}

}  // namespace Game::SceneData
