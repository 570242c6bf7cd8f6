#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzzing {

// A property every input must keep. Breaking one aborts, which libFuzzer reports as a crash
// (and saves the input), and which fails the replay test of the ordinary build the same way.
inline void FuzzCheck(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()),
                     what.data());
        std::abort();
    }
}

}  // namespace fuzzing
