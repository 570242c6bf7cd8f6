#include "tests/reliability/StoredWriteLog.h"

#include <fstream>

#include "engine/log/FileLogSink.h"

namespace reliability {
namespace {

// "<key> save value <value>!", as the log file shows the handlers' line (the yellow
// colour tags they write it in are not kept in a file).
constexpr std::string_view kClose = "!";
constexpr std::string_view kMiddle = " save value ";

}  // namespace

StoredWriteLog StoredWriteLog::Read(const std::filesystem::path& logFile) {
    StoredWriteLog log;
    std::ifstream in(logFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        ++log._lines;
        // "<time> <level> <text>": the text starts after the second space.
        const std::size_t first = line.find(' ');
        const std::size_t second =
            first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
        if (second == std::string::npos) {
            continue;
        }
        const std::string text =
            engine::FileLogSink::UnescapeText(std::string_view(line).substr(second + 1));
        std::string key;
        std::string value;
        if (ParseSaveValue(text, key, value)) {
            log._values[key].push_back(std::move(value));
        }
    }
    return log;
}

const std::vector<std::string>& StoredWriteLog::Values(std::string_view key) const {
    static const std::vector<std::string> kNone;
    const auto it = _values.find(key);
    return it == _values.end() ? kNone : it->second;
}

bool StoredWriteLog::ParseSaveValue(std::string_view text, std::string& key, std::string& value) {
    if (!text.ends_with(kClose)) {
        return false;
    }
    const std::string_view body = text.substr(0, text.size() - kClose.size());
    // Keys are plain names from the game and the scene; a value (a date, a record) may hold
    // anything, so the first separator is the one.
    const std::size_t middle = body.find(kMiddle);
    if (middle == std::string_view::npos || middle == 0) {
        return false;
    }
    key = std::string(body.substr(0, middle));
    value = std::string(body.substr(middle + kMiddle.size()));
    return true;
}

}  // namespace reliability
