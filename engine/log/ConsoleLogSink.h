#pragma once

#include <cstdio>

#include "engine/log/Log.h"

namespace engine {

// Whether the console shows colour tags as terminal colours or takes them out.
enum class ColourMode {
    Auto,    // colours when the stream is a terminal, plain text otherwise (pipes, files)
    Always,  // colours even when redirected, for terminals the check does not recognise
    Never,   // plain text always
};

// Writes entries to a console stream, one per line: info as the text alone, warnings and
// errors after a "warning: " / "error: " mark so they stand out in a plain log too.
class ConsoleLogSink final : public LogSink {
public:
    // The stream is not owned and must outlive the sink (stdout and stderr do).
    explicit ConsoleLogSink(std::FILE* stream, ColourMode mode = ColourMode::Auto);

    void Write(const LogEntry& entry) override;
    void Flush() override;

    bool UsesColour() const { return _colour; }

private:
    std::FILE* _stream;
    bool _colour;
};

}  // namespace engine
