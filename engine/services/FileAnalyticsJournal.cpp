/*
 * Appends journal lines to a C stream that the object owns and closes when destroyed. Open either
 * returns a journal around an open stream or a failure with the system's reason, so WriteLine
 * needs no check for a missing file.
 */
#include "engine/services/FileAnalyticsJournal.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {

Result<std::unique_ptr<FileAnalyticsJournal>> FileAnalyticsJournal::Open(
    const std::filesystem::path& path) {
    std::FILE* const file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        // Saved first, because building the message may itself change errno.
        const int error = errno;
        return Result<std::unique_ptr<FileAnalyticsJournal>>::Fail(fmt::format(
            "cannot open analytics journal '{}': {}", path.string(), std::strerror(error)));
    }
    return Result<std::unique_ptr<FileAnalyticsJournal>>::Ok(
        std::make_unique<FileAnalyticsJournal>(OpenKey{}, path, file));
}

FileAnalyticsJournal::FileAnalyticsJournal(OpenKey, std::filesystem::path path, std::FILE* file)
    : _path(std::move(path)), _file(file) {}

Status FileAnalyticsJournal::WriteLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    // Flushed per line: a crash loses nothing the kits already handed over.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), _file.get()) == text.size() &&
                         std::fflush(_file.get()) == 0;
    if (!written) {
        const int error = errno;
        // The stream's error flag stays set until cleared; the journal remains open for later
        // writes.
        std::clearerr(_file.get());
        return Failure(fmt::format("cannot write to analytics journal '{}': {}", _path.string(),
                                   error ? std::strerror(error) : "write failed"));
    }
    return Success();
}

}  // namespace engine
