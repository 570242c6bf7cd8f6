#pragma once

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
    static Result<std::unique_ptr<FileAnalyticsJournal>> Open(const std::filesystem::path& path);
    // For Open: takes ownership of the open file.
    FileAnalyticsJournal(OpenKey, std::filesystem::path path, std::FILE* file);

    const std::filesystem::path& GetPath() const { return _path; }

protected:
    Status WriteLine(std::string_view line) override;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::filesystem::path _path;
    std::unique_ptr<std::FILE, FileCloser> _file;
};

}  // namespace engine
