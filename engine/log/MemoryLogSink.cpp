/*
 * Searches the stored entries by substring; Contains relies on Count, so both match alike.
 */
#include "engine/log/MemoryLogSink.h"

namespace engine {

bool MemoryLogSink::Contains(std::string_view text, std::optional<LogLevel> level) const {
    return Count(text, level) > 0;
}

std::size_t MemoryLogSink::Count(std::string_view text, std::optional<LogLevel> level) const {
    std::size_t count = 0;
    for (const LogEntry& entry : _entries) {
        // Several hits in one entry count once, and an empty text matches.
        if ((!level || entry.level == *level) && entry.text.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace engine
