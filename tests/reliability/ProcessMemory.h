#pragma once

#include <cstdint>

namespace reliability {

// The resident set of this process in bytes, from /proc/self/statm; 0 where it cannot be
// read.
std::int64_t ResidentBytes();

}  // namespace reliability
