/*
 * Builds each log entry into one string and hands it to a C stream in a single fwrite. The
 * constructor settles once whether colour is used, and Write follows that choice for both the
 * level mark and the tags in the text. Newlines inside an entry are not escaped, so it may span
 * several console lines.
 */
#include "engine/log/ConsoleLogSink.h"

#include <unistd.h>

#include <string>

#include "engine/core/Assert.h"
#include "engine/log/ColourTags.h"

namespace engine {
namespace {

bool IsTerminal(std::FILE* stream) {
#ifdef __EMSCRIPTEN__
    // The browser build calls its console a terminal, but a page's console and a captured
    // log show escape sequences as text.
    (void)stream;
    return false;
#else
    const int descriptor = fileno(stream);
    // A stream with no descriptor gives a negative fileno and counts as no terminal.
    return descriptor >= 0 && isatty(descriptor) == 1;
#endif
}

std::string_view LevelMark(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    // An empty view tells Write to put no mark before the text.
    return {};
}

std::string_view LevelColour(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "\x1b[1;33m";
        case LogLevel::Error:
            return "\x1b[1;31m";
        case LogLevel::Info:
            break;
    }
    return {};
}

}  // namespace

ConsoleLogSink::ConsoleLogSink(std::FILE* stream, ColourMode mode)
    : _stream(stream),
      _colour(mode == ColourMode::Always || (mode == ColourMode::Auto && IsTerminal(stream))) {
    ENGINE_ASSERT(stream != nullptr, "ConsoleLogSink needs a stream to write to (stdout, stderr)");
}

void ConsoleLogSink::Write(const LogEntry& entry) {
    std::string line;
    const std::string_view mark = LevelMark(entry.level);
    if (!mark.empty()) {
        if (_colour) {
            line += LevelColour(entry.level);
            line += mark;
            // Resets before the text, because runs outside colour tags set no colour of their own
            // and would otherwise take on the mark's.
            line += "\x1b[0m";
        } else {
            line += mark;
        }
    }
    line += _colour ? RenderColourTagsAnsi(entry.text) : StripColourTags(entry.text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), _stream);
}

void ConsoleLogSink::Flush() {
    std::fflush(_stream);
}

}  // namespace engine
