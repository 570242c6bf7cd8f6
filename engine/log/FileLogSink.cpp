/*
 * Appends log entries as escaped single lines to a file the sink holds open for its whole life.
 * Open turns a failed fopen into a failed Result with the system's reason, and otherwise passes
 * the handle to the constructor, whose unique_ptr closes it. Write strips colour tags before
 * escaping, so UnescapeText gives back the text without them.
 */
#include "engine/log/FileLogSink.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "engine/log/ColourTags.h"

namespace engine {
namespace {

std::string_view LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

Result<std::unique_ptr<FileLogSink>> FileLogSink::Open(const std::filesystem::path& path) {
    std::FILE* const file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        // Copied at once, since building the message may itself change errno.
        const int error = errno;
        return Result<std::unique_ptr<FileLogSink>>::Fail(
            fmt::format("cannot open log file '{}': {}", path.string(), std::strerror(error)));
    }
    return Result<std::unique_ptr<FileLogSink>>::Ok(
        std::make_unique<FileLogSink>(OpenKey{}, path, file));
}

FileLogSink::FileLogSink(OpenKey, std::filesystem::path path, std::FILE* file)
    : _path(std::move(path)), _file(file) {}

void FileLogSink::Write(const LogEntry& entry) {
    const std::string line = fmt::format("{:.3f} {} {}\n", entry.gameTime, LevelName(entry.level),
                                         EscapeText(StripColourTags(entry.text)));
    std::fwrite(line.data(), 1, line.size(), _file.get());
    std::fflush(_file.get());
}

void FileLogSink::Flush() {
    std::fflush(_file.get());
}

std::string FileLogSink::EscapeText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            // The backslash must be escaped too, or a literal backslash followed by n would read
            // back as a newline.
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string FileLogSink::UnescapeText(std::string_view escaped) {
    std::string text;
    text.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // A lone backslash at the end has nothing to pair with and is kept; EscapeText never
        // produces one.
        if (escaped[i] != '\\' || i + 1 == escaped.size()) {
            text += escaped[i];
            continue;
        }
        // Consumes both characters of the pair, so two backslashes followed by n come back as one
        // backslash and an n, not as a newline.
        const char next = escaped[++i];
        switch (next) {
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            default:
                // Covers the escaped backslash; an unknown pair such as \t loses its backslash and
                // leaves t.
                text += next;
        }
    }
    return text;
}

}  // namespace engine
