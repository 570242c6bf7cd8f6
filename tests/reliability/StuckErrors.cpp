/*
 * Scans a log line by line and returns, in file order, each whole line that contains the text of
 * kStuckError.
 */
#include "tests/reliability/StuckErrors.h"

#include <fstream>

namespace reliability {

std::vector<std::string> StuckErrorsIn(const std::filesystem::path& logFile) {
    std::vector<std::string> lines;
    std::ifstream in(logFile);
    for (std::string line; std::getline(in, line);) {
        if (line.find(kStuckError) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace reliability
