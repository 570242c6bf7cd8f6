#include "engine/store/SaveDirectory.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kSaveFileSuffixes{"", "-wal", "-shm"};

bool Present(const fs::path& path) {
    std::error_code error;
    // A path we cannot even look at counts as present, so the rename reports why.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// The holder writes its process id into the lock file, which makes the refusal more useful.
std::string DescribeHolder(int fd) {
    std::array<char, 32> text{};
    const ssize_t length = pread(fd, text.data(), text.size() - 1, 0);
    if (length <= 0) {
        return {};
    }
    const long pid = std::strtol(text.data(), nullptr, 10);
    return pid > 0 ? fmt::format(" (process {})", pid) : std::string();
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

Result<SaveDirectory> SaveDirectory::Open(const fs::path& dir) {
    using R = Result<SaveDirectory>;
    std::error_code error;
    fs::path path = fs::absolute(dir, error);
    if (error) {
        path = dir;
    }
    fs::create_directories(path, error);
    if (error) {
        return R::Fail(
            fmt::format("cannot create the save directory {}: {}", path.string(), error.message()));
    }
    if (!fs::is_directory(path, error)) {
        return R::Fail(fmt::format("the save directory {} is not a directory", path.string()));
    }

    const fs::path lockFile = path / "pawclinic.lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return R::Fail(fmt::format("cannot open the lock file {}: {}", lockFile.string(),
                                   std::strerror(errno)));
    }
    // flock locks belong to the open file description, so a second open() in this same
    // process conflicts just as another process does.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        const std::string holder = DescribeHolder(fd);
        ::close(fd);
        if (cause == EWOULDBLOCK) {
            return R::Fail(fmt::format(
                "another pawclinic is already running with the save directory {}{}; close it "
                "or pick another directory",
                path.string(), holder));
        }
        return R::Fail(fmt::format("cannot lock the save directory {} ({}): {}", path.string(),
                                   lockFile.string(), std::strerror(cause)));
    }
    const std::string pid = fmt::format("{}\n", getpid());
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // Only the refusal message of a second game would miss the process id.
    }
    return R::Ok(SaveDirectory(std::move(path), fd));
}

fs::path SaveDirectory::DefaultPath() {
    // Relative values are invalid by the XDG base directory rules and are ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute()) {
        return fs::path(data) / "pawclinic";
    }
    const fs::path home = HomeFolder();
    if (home.empty()) {
        return "pawclinic";  // no home at all: the working directory is all that is left
    }
    return home / ".local" / "share" / "pawclinic";
}

SaveDirectory::SaveDirectory(fs::path path, int lockFd) : _path(std::move(path)), _lockFd(lockFd) {}

SaveDirectory::SaveDirectory(SaveDirectory&& other) noexcept
    : _path(std::move(other._path)), _lockFd(std::exchange(other._lockFd, -1)) {}

SaveDirectory& SaveDirectory::operator=(SaveDirectory&& other) noexcept {
    if (this != &other) {
        if (_lockFd >= 0) {
            ::close(_lockFd);
        }
        _path = std::move(other._path);
        _lockFd = std::exchange(other._lockFd, -1);
    }
    return *this;
}

// Closing the descriptor releases the lock. The lock file itself stays: removing it would let
// a game that opened it just before lock a file nobody else can find any more.
SaveDirectory::~SaveDirectory() {
    if (_lockFd >= 0) {
        ::close(_lockFd);
    }
}

Result<fs::path> SaveDirectory::MoveSaveAside(std::chrono::system_clock::time_point now) {
    using R = Result<fs::path>;
    ENGINE_ASSERT(_lockFd >= 0, "MoveSaveAside() called on a SaveDirectory that was moved from");
    const fs::path prefs = PrefsFile();
    std::array<bool, kSaveFileSuffixes.size()> found{};
    bool any = false;
    for (std::size_t i = 0; i < kSaveFileSuffixes.size(); ++i) {
        found[i] = Present(WithSuffix(prefs, kSaveFileSuffixes[i]));
        any = any || found[i];
    }
    if (!any) {
        return R::Ok({});
    }

    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &utc);
    const std::string mark = fmt::format(".broken-{}", stamp.data());
    const std::string base = prefs.filename().string() + mark;
    // The three files keep one name between them, so sqlite3 still opens the moved save whole,
    // and the analytics journal takes the same mark, so the two are known to belong together.
    std::string name = base;
    std::string journalName = JournalFile().filename().string() + mark;
    const auto taken = [this](const std::string& candidate, const std::string& journal) {
        for (const std::string_view suffix : kSaveFileSuffixes) {
            if (Present(WithSuffix(_path / candidate, suffix))) {
                return true;
            }
        }
        return Present(_path / journal);
    };
    for (int n = 1; taken(name, journalName); ++n) {
        name = fmt::format("{}-{}", base, n);
        journalName = fmt::format("{}{}-{}", JournalFile().filename().string(), mark, n);
    }

    // The database goes first, so an interruption never leaves it without its journal; a
    // journal left alone is refused by the store and moved along on the next try.
    for (std::size_t i = 0; i < kSaveFileSuffixes.size(); ++i) {
        if (!found[i]) {
            continue;
        }
        const fs::path from = WithSuffix(prefs, kSaveFileSuffixes[i]);
        const fs::path to = WithSuffix(_path / name, kSaveFileSuffixes[i]);
        std::error_code error;
        fs::rename(from, to, error);
        if (error) {
            return R::Fail(fmt::format("cannot move {} aside to {}: {}", from.string(), to.string(),
                                       error.message()));
        }
    }
    // The analytics journal counts what the moved save did; a fresh game starts a new one.
    if (Present(JournalFile())) {
        std::error_code error;
        fs::rename(JournalFile(), _path / journalName, error);
        if (error) {
            return R::Fail(fmt::format("cannot move {} aside to {}: {}", JournalFile().string(),
                                       (_path / journalName).string(), error.message()));
        }
    }
    return R::Ok(found[0] ? _path / name : fs::path());
}

}  // namespace engine
