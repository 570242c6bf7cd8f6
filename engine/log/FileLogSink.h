#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/log/Log.h"

namespace engine {

// Appends entries to a text file for people to read, one line each:
//   <game seconds, 3 decimals> <info|warning|error> <text>
// e.g. "12.345 info MoneyCount save value 10!" for the game's
// "<color=#FFEB04>MoneyCount save value 10!</color>". A file shows no colours, so the
// colour tags are taken out (the log itself, and its memory sink, keep every entry as it
// was written); a backslash is written as \\, a newline as \n and a carriage return as \r,
// so every entry stays on one line and the untagged text can be recovered exactly.
//
// Every line is flushed as it is written, so a crash loses nothing already logged. The file
// is opened for appending, so the log of a run that crashed survives the next start.
class FileLogSink final : public LogSink {
    // Only Open makes a sink, so every sink has an open file.
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    static Result<std::unique_ptr<FileLogSink>> Open(const std::filesystem::path& path);
    // For Open: takes ownership of the open file.
    FileLogSink(OpenKey, std::filesystem::path path, std::FILE* file);

    void Write(const LogEntry& entry) override;
    void Flush() override;

    const std::filesystem::path& GetPath() const { return _path; }

    // The text as it appears in a line, and back.
    static std::string EscapeText(std::string_view text);
    static std::string UnescapeText(std::string_view escaped);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::filesystem::path _path;
    std::unique_ptr<std::FILE, FileCloser> _file;
};

}  // namespace engine
