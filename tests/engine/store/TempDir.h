#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <system_error>

namespace engine::test {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pawclinic-store-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        }
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return _path / name;
    }

private:
    std::filesystem::path _path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// One entry of a Snapshot: the exact bytes, printed short when a comparison fails.
struct Entry {
    bool isFolder = false;
    std::string bytes;
    bool operator==(const Entry&) const = default;
};

inline void PrintTo(const Entry& entry, std::ostream* out) {
    if (entry.isFolder) {
        *out << "<folder>";
    } else {
        *out << "<" << entry.bytes.size() << " bytes, hash "
             << std::hash<std::string>{}(entry.bytes) << ">";
    }
}

// Every entry below a folder with its bytes, to prove an operation changed nothing.
inline std::map<std::string, Entry> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, Entry> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        entries[name] =
            entry.is_directory() ? Entry{true, {}} : Entry{false, ReadBytes(entry.path())};
    }
    return entries;
}

}  // namespace engine::test
