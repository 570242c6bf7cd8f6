#pragma once

#include <chrono>
#include <filesystem>

#include "engine/core/Result.h"

namespace engine {

// The folder that holds a player's save, owned by one running game at a time: Open() takes an
// exclusive lock on its lock file and the object keeps it until it is destroyed. The lock is
// the OS's (flock), so a killed process never leaves the folder locked.
class SaveDirectory {
public:
    // Creates the folder (and its parents) when missing and locks it. A folder another game
    // (or another SaveDirectory in this process) holds is refused with a message naming it.
    static Result<SaveDirectory> Open(const std::filesystem::path& dir);

    // $XDG_DATA_HOME/pawclinic, else $HOME/.local/share/pawclinic.
    static std::filesystem::path DefaultPath();

    SaveDirectory(SaveDirectory&& other) noexcept;
    SaveDirectory& operator=(SaveDirectory&& other) noexcept;
    SaveDirectory(const SaveDirectory&) = delete;
    SaveDirectory& operator=(const SaveDirectory&) = delete;
    ~SaveDirectory();

    // The folder as an absolute path.
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path PrefsFile() const { return _path / "prefs.sqlite"; }
    std::filesystem::path JournalFile() const { return _path / "analytics.jsonl"; }

    // For --reset-save, before any store has the save open: renames prefs.sqlite and its
    // -wal/-shm journal files to prefs.sqlite.broken-YYYYMMDD-HHMMSS[-N] (`now` in UTC, N
    // counting up from 1 while a name is taken) and returns the new path of the database.
    // Journal files left without their database are moved aside the same way, and the
    // analytics journal beside it goes to analytics.jsonl.broken-... with the same mark.
    // Without a save file it succeeds with an empty path. Nothing is ever deleted.
    Result<std::filesystem::path> MoveSaveAside(
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

private:
    SaveDirectory(std::filesystem::path path, int lockFd);

    std::filesystem::path _path;
    int _lockFd = -1;  // the locked lock file; -1 once moved from
};

}  // namespace engine
