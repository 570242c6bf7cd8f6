/*
 * Keeps parameters in a vector searched from the front, where a set key either overwrites its
 * entry or goes to the end.
 */
#include "engine/services/AnalyticsParams.h"

#include <algorithm>

namespace engine {

AnalyticsParams::AnalyticsParams(std::initializer_list<Entry> entries) {
    // Going through Set keeps keys unique: a=1, b=2, a=3 ends as a=3, b=2.
    for (const Entry& entry : entries) {
        Set(entry.first, entry.second);
    }
}

AnalyticsParams& AnalyticsParams::Set(std::string_view key, AnalyticsValue value) {
    const auto it = std::find_if(_entries.begin(), _entries.end(),
                                 [key](const Entry& entry) { return entry.first == key; });
    if (it != _entries.end()) {
        it->second = std::move(value);
    } else {
        _entries.emplace_back(std::string(key), std::move(value));
    }
    return *this;
}

const AnalyticsValue* AnalyticsParams::Find(std::string_view key) const {
    const auto it = std::find_if(_entries.begin(), _entries.end(),
                                 [key](const Entry& entry) { return entry.first == key; });
    // The pointer lasts only until a Set adds a key, as the vector may then move its entries.
    return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace engine
