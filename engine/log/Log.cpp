/*
 * Stamps each message with game time and passes it to the sinks in added order.
 */
#include "engine/log/Log.h"

namespace engine {

Log::Log() = default;

Log::~Log() {
    Flush();
}

void Log::Write(LogLevel level, std::string_view text) {
    const LogEntry entry{_clock ? _clock() : 0.0, level, std::string(text)};
    for (const auto& sink : _sinks) {
        sink->Write(entry);
    }
}

void Log::RemoveAllSinks() {
    // Must come before clear, which destroys the sinks.
    Flush();
    _sinks.clear();
}

void Log::Flush() {
    for (const auto& sink : _sinks) {
        sink->Flush();
    }
}

}  // namespace engine
