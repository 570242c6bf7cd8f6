/*
 * Appends journal lines to a file and keeps a running byte count, so checking the limit needs no
 * disk query. Open seeds that count with what earlier runs left in the file. When a write takes it
 * past a non-zero limit, WriteLine calls KeepNewestLines, which swaps in a shortened copy and
 * reopens the stream. If that swap fails, the stream is left empty and the next WriteLine reopens
 * it.
 */
#include "engine/services/FileAnalyticsJournal.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace engine {

Result<std::unique_ptr<FileAnalyticsJournal>> FileAnalyticsJournal::Open(
    const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::FILE* const file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        // Copied first, because building the message may change errno.
        const int error = errno;
        return Result<std::unique_ptr<FileAnalyticsJournal>>::Fail(fmt::format(
            "cannot open analytics journal '{}': {}", path.string(), std::strerror(error)));
    }
    // The error_code overload reports failure without throwing; a size that cannot be read counts
    // as 0.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return Result<std::unique_ptr<FileAnalyticsJournal>>::Ok(
        std::make_unique<FileAnalyticsJournal>(OpenKey{}, path, file, maxBytes, error ? 0 : size));
}

FileAnalyticsJournal::FileAnalyticsJournal(OpenKey, std::filesystem::path path, std::FILE* file,
                                           std::uintmax_t maxBytes, std::uintmax_t size)
    : _path(std::move(path)), _file(file), _maxBytes(maxBytes), _size(size) {}

Status FileAnalyticsJournal::WriteLine(std::string_view line) {
    if (!_file) {
        // A shortening that could not reopen the file: try again before giving up the line.
        _file.reset(std::fopen(_path.c_str(), "a"));
        if (!_file) {
            const int error = errno;
            return Failure(fmt::format("cannot reopen analytics journal '{}': {}", _path.string(),
                                       std::strerror(error)));
        }
    }
    std::string text(line);
    text += '\n';
    // Flushed per line: a crash loses nothing the kits already handed over.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), _file.get()) == text.size() &&
                         std::fflush(_file.get()) == 0;
    // errno was zeroed before the write, so a zero here means no cause was given. Clearing the
    // stream's error flag lets a later line try again.
    if (!written) {
        const int error = errno;
        std::clearerr(_file.get());
        return Failure(fmt::format("cannot write to analytics journal '{}': {}", _path.string(),
                                   error ? std::strerror(error) : "write failed"));
    }
    _size += text.size();
    // Checked after the write, so the file can exceed the limit by the newest line until it is
    // shortened.
    if (_maxBytes != 0 && _size > _maxBytes) {
        return KeepNewestLines();
    }
    return Success();
}

Status FileAnalyticsJournal::KeepNewestLines() {
    std::string text;
    {
        std::ifstream in(_path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The newest lines within half the limit, starting at a line's beginning.
    std::size_t from = text.size() > _maxBytes / 2 ? text.size() - _maxBytes / 2 : 0;
    // Searching from one byte earlier keeps a line that starts exactly at the cut: with a limit of
    // 100 and 120 bytes, from is 70, and a break at byte 69 leaves it at 70. A newest line longer
    // than half the limit is dropped too.
    if (from > 0) {
        const std::size_t lineStart = text.find('\n', from - 1);
        from = lineStart == std::string::npos ? text.size() : lineStart + 1;
    }
    const std::filesystem::path kept = _path.string() + ".tmp";
    {
        std::ofstream out(kept, std::ios::binary | std::ios::trunc);
        out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
        if (!out.flush()) {
            return Failure(fmt::format("cannot shorten analytics journal '{}'", _path.string()));
        }
    }
    // Closed before the rename, since an open stream could go on writing to the replaced file.
    _file.reset();
    std::error_code error;
    std::filesystem::rename(kept, _path, error);
    std::FILE* const file = std::fopen(_path.c_str(), "a");
    if (file == nullptr || error) {
        if (file != nullptr) {
            std::fclose(file);
        }
        // _size stays over the limit, so the next successful write tries to shorten again.
        return Failure(fmt::format("cannot shorten analytics journal '{}': {}", _path.string(),
                                   error ? error.message() : std::strerror(errno)));
    }
    _file.reset(file);
    _size = text.size() - from;
    return Success();
}

}  // namespace engine
