#pragma once

#include <filesystem>

#include "engine/core/Result.h"

namespace engine {

// Reads a SQLite database's write-ahead journal (<file>-wal) and its index (<file>-shm) the
// way SQLite's recovery would, without opening either, and fails when replaying them would
// lose committed writes without a word:
//  - the journal holds bytes but its header is not a sound journal header (SQLite would
//    replay nothing and then delete the file);
//  - a whole frame of the journal's current generation fails its checksum (SQLite would stop
//    there and drop every commit after it);
//  - the index of a killed game says the journal held more committed frames than are there
//    now (the journal was truncated or deleted).
// Leftover frames of an older generation (other salts) are what a reused journal normally
// holds, and a frame cut short at the end is an unfinished write; neither fails.
// The message says what is wrong and names the journal.
class WalJournalCheck {
public:
    static Status Check(const std::filesystem::path& database);
};

}  // namespace engine
