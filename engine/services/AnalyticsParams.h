#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A parameter value: an integer is reported as an integer, a text as a text.
using AnalyticsValue = std::variant<int, std::string>;

// An event's parameters, kept in the order they were first set: the services show them in
// that order, so it is part of what the game reports. Few entries each, so a plain list.
class AnalyticsParams {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParams() = default;
    AnalyticsParams(std::initializer_list<Entry> entries);

    // Adds the key at the end, or replaces the value of a key already there in its place.
    AnalyticsParams& Set(std::string_view key, AnalyticsValue value);
    // Null when the key is not there.
    const AnalyticsValue* Find(std::string_view key) const;

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    bool operator==(const AnalyticsParams&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace engine
