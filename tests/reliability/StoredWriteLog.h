#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

// The stored values a run announced in its log file: every "<key> save value <value>!" line
// a stored value handler writes when its value changes, in the order written. The game's
// file log flushes each line as it goes, so the log of a killed run holds every line
// written before the kill.
class StoredWriteLog {
public:
    // Reads a log file in the file sink's format ("<game seconds> <level> <text>", the text
    // escaped); a missing file reads as no lines.
    static StoredWriteLog Read(const std::filesystem::path& logFile);

    // The values announced for the key, oldest first; empty when none was.
    const std::vector<std::string>& Values(std::string_view key) const;
    // Lines read in all, of any kind.
    int Lines() const { return _lines; }

    // The key and value of one line's text, when it is a "save value" line.
    static bool ParseSaveValue(std::string_view text, std::string& key, std::string& value);

private:
    std::map<std::string, std::vector<std::string>, std::less<>> _values;
    int _lines = 0;
};

}  // namespace reliability
