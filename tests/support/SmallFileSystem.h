#pragma once

#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace test {

// A tmpfs of a few hundred kilobytes mounted on a fresh temporary folder, for tests of a disk
// that fills up. Mounting needs root (CAP_SYS_ADMIN); where the test may not mount one,
// Mounted() is false and Why() says so, for the test to skip with. Unmounted at the end.
class SmallFileSystem {
public:
    explicit SmallFileSystem(std::size_t kilobytes = 256) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pawclinic-small-fs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            _why = std::string("mkdtemp failed: ") + std::strerror(errno);
            return;
        }
        _path = pattern;
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        if (mount("tmpfs", _path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            _why = "cannot mount a small tmpfs for the full-disk test (" +
                   std::string(std::strerror(errno)) + "; it needs root)";
            return;
        }
        _mounted = true;
    }
    ~SmallFileSystem() {
        if (_mounted) {
            umount2(_path.c_str(), MNT_DETACH);
        }
        if (!_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(_path, ignored);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return _mounted; }
    const std::string& Why() const { return _why; }
    const std::filesystem::path& Path() const { return _path; }

    // Fills what is left with one file, so the next write that needs a block fails.
    void Fill() const {
        std::ofstream filler(_path / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            filler.flush();
        }
    }
    // Gives the space back.
    void Free() const {
        std::error_code ignored;
        std::filesystem::remove(_path / "filler", ignored);
    }

private:
    std::filesystem::path _path;
    bool _mounted = false;
    std::string _why;
};

}  // namespace test
