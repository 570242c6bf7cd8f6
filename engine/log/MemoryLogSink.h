#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

// Keeps every entry in memory, for tests to read what their scene wrote.
class MemoryLogSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override { _entries.push_back(entry); }

    const std::vector<LogEntry>& Entries() const { return _entries; }
    // Whether some entry's text (tags included) contains the text; with a level, only
    // entries of that level count.
    bool Contains(std::string_view text, std::optional<LogLevel> level = std::nullopt) const;
    // How many entries' texts contain the text, with the same rules as Contains.
    std::size_t Count(std::string_view text, std::optional<LogLevel> level = std::nullopt) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
};

}  // namespace engine
