#pragma once

#include <string>
#include <vector>

namespace testing_support {

// An ordered journal of what happened, for tests that check the order of hooks and events.
struct Recorder {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

}  // namespace testing_support
