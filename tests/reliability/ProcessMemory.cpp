/*
 * Multiplies the second number of statm, the resident pages, by the system's page size; the first
 * is read only to reach it.
 */
#include "tests/reliability/ProcessMemory.h"

#include <unistd.h>

#include <fstream>

namespace reliability {

std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t totalPages = 0;
    std::int64_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) {
        return 0;
    }
    return residentPages * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace reliability
