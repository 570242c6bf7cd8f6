#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/services/AnalyticsJournal.h"

namespace engine {

// The journal as a file (see AnalyticsJournal::Open, the usual way to get one).
class FileAnalyticsJournal final : public AnalyticsJournal {
    // Only Open makes one, so every journal has an open file.
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // The size a journal is kept under, in bytes; 0: no limit. In the browser every flush of
    // the save rewrites whole files, so a journal that only grew would make each flush slower
    // than the last: there it keeps its newest lines. A desktop journal is left to grow.
#ifdef __EMSCRIPTEN__
    static constexpr std::uintmax_t kDefaultMaxBytes = 256 * 1024;
#else
    static constexpr std::uintmax_t kDefaultMaxBytes = 0;
#endif

    // maxBytes: past it, the oldest lines go, down to half of it; 0 keeps every line.
    static Result<std::unique_ptr<FileAnalyticsJournal>> Open(
        const std::filesystem::path& path, std::uintmax_t maxBytes = kDefaultMaxBytes);
    // For Open: takes ownership of the open file.
    FileAnalyticsJournal(OpenKey, std::filesystem::path path, std::FILE* file,
                         std::uintmax_t maxBytes, std::uintmax_t size);

    const std::filesystem::path& GetPath() const {
        return _path;
    }

protected:
    Status WriteLine(std::string_view line) override;

private:
    // Rewrites the file with its newest whole lines, at most half of _maxBytes, through a
    // temporary file renamed over it, so a crash leaves either journal, never a torn one.
    Status KeepNewestLines();

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::filesystem::path _path;
    std::unique_ptr<std::FILE, FileCloser> _file;
    std::uintmax_t _maxBytes = 0;  // 0: no limit
    std::uintmax_t _size = 0;      // bytes in the file
};

}  // namespace engine
