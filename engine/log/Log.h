#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line of the log, exactly as the game produced it (colour tags included).
struct LogEntry {
    double gameTime = 0.0;  // game seconds when the entry was written
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Where log entries go: the console, a file, memory.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
    virtual void Flush() {}
};

// The engine log. It is an object passed to (or reached through the scene by) whoever
// writes to it, never a global, so tests read what their own scene wrote.
class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // Adds a sink the log owns and returns it, so a caller can keep reading it.
    template <class Sink, class... Args>
    Sink& AddSink(Args&&... args) {
        auto sink = std::make_unique<Sink>(std::forward<Args>(args)...);
        Sink& ref = *sink;
        _sinks.push_back(std::move(sink));
        return ref;
    }
    void AddSink(std::unique_ptr<LogSink> sink) { _sinks.push_back(std::move(sink)); }
    void RemoveAllSinks();
    void Flush();

    // Where entries get their game time from; until set, entries carry 0.
    void SetGameClock(std::function<double()> clock) { _clock = std::move(clock); }

private:
    std::vector<std::unique_ptr<LogSink>> _sinks;
    std::function<double()> _clock;
};

}  // namespace engine
