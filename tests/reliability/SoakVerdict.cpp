/*
 * Turns what a soak's watch and log found into test failures, then settles the fate of its
 * directory. The checks are non-fatal, so each one runs, and KeepIfFailed must come last to see
 * their failures.
 */
#include "tests/reliability/SoakVerdict.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tests/reliability/ClinicWatch.h"
#include "tests/reliability/StuckErrors.h"

namespace reliability {

void ExpectNoWatchFaults(const ClinicWatch& watch) {
    std::string faults;
    for (const std::string& fault : watch.Faults()) {
        faults += "\n  " + fault;
    }
    EXPECT_TRUE(watch.Faults().empty()) << watch.Faults().size() << " faults:" << faults;
}

void ExpectNobodyStuck(const std::filesystem::path& logFile) {
    const std::vector<std::string> stuck = StuckErrorsIn(logFile);
    // The message is built only on failure, so front() is not reached on an empty list.
    EXPECT_TRUE(stuck.empty()) << stuck.size() << " stuck, the first: " << stuck.front();
}

void KeepIfFailed(const std::filesystem::path& dir, const std::string& soakName) {
    if (::testing::Test::HasFailure()) {
        std::printf("%s's save and log are kept in %s\n", soakName.c_str(), dir.c_str());
    } else {
        std::filesystem::remove_all(dir);
    }
}

}  // namespace reliability
