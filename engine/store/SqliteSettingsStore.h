#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/store/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's save on disk: one SQLite file, one row per key, in WAL mode, every write its own
// committed transaction, so a process killed at any moment keeps everything already written.
// Reads come from an in-memory copy loaded at open; writes go to the copy and the file.
//
// A file that is not a sound save of ours is refused at open and left exactly as it was, so
// the player (or --reset-save) can decide what to do with it. Once open, a write that does not
// reach the file keeps the value in memory, is reported through the error handler and is
// tried again with the next write. Not thread-safe: the game uses it from its main thread.
class SqliteSettingsStore final : public SettingsStore {
    // Lets Open() reach the constructor through std::make_unique while nobody else can.
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // The save format this build writes, kept in PRAGMA user_version.
    static constexpr int kFormatVersion = 1;
    // The journal is folded back into the database after this many writes (and whenever the
    // owner calls Checkpoint()), so the database file itself holds nearly everything.
    static constexpr int kCheckpointWrites = 256;

    using Values = std::map<std::string, StoredValue, std::less<>>;
    // Says what is wrong with one stored value (empty when it is fine): the game's own rule
    // of which key holds which type, applied before anything is written.
    using ValueCheck = std::function<std::string(std::string_view key, const StoredValue& value)>;

    // What a look at the save on disk found.
    enum class Verdict {
        Absent,    // no save yet: a first launch
        Sound,     // it opens
        Damaged,   // its content is broken; moving it aside and starting afresh is the way out
        Unusable,  // it cannot be reached, read or written, or a newer game wrote it: moving
                   // it aside would not help (or would hide a sound save)
    };
    struct Examination {
        Verdict verdict = Verdict::Absent;
        std::string message;  // why it is damaged or unusable
    };

    // Creates the file when it is absent (its folder must exist) and opens it when present.
    // A zero-byte file, or a database without any table, counts as a new save: that is what a
    // first launch killed before its first commit leaves behind, and it holds nothing to lose.
    // A save with a damaged journal, or a value `check` finds wrong, is refused untouched.
    static Result<std::unique_ptr<SqliteSettingsStore>> Open(const std::filesystem::path& file,
                                                             const ValueCheck& check = {});
    // Every stored value of the save, read from a copy: no file of the save changes, whether
    // it is sound or not. An absent file reads as no values.
    static Result<Values> ReadOnly(const std::filesystem::path& file, const ValueCheck& check = {});
    // Whether the save opens, without changing any file.
    static Examination Examine(const std::filesystem::path& file, const ValueCheck& check = {});

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    std::map<std::string, StoredValue, std::less<>> ReadAll() const override;

    // Receives one message (naming the file, the key and the cause) for each write call that
    // did not reach the file. Without a handler the message goes to stderr, so a failing save
    // is never silent. An empty function restores that default.
    void SetErrorHandler(std::function<void(const std::string&)> handler);

    const std::filesystem::path& File() const { return _file; }

    // Folds the journal back into the database and empties it. A failure is reported like a
    // failed write and changes nothing that is stored.
    Status Checkpoint();

    // Write calls that did not reach the file since the store opened (saturating).
    int FailedWrites() const { return _failedWrites; }
    // Keys whose value in memory is not yet in the file.
    std::size_t UnsavedKeys() const { return _unsaved.size(); }
    // Whether the latest failed write failed because the disk (or its quota) is full.
    bool DiskFull() const { return _diskFull; }

    // For Open() only (see OpenKey).
    SqliteSettingsStore(OpenKey, std::filesystem::path file);

private:
    using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    // Opens the checked (or absent) file read-write, switches it to WAL, writes the schema
    // into a new save and prepares the statements every write reuses.
    Status Connect(bool create, bool blank);

    // Brings the file's row for each key in _unsaved in line with memory. The key just changed
    // goes first; the older ones are retried only once a write has gone through again, so a
    // full disk costs one failed statement per call, not one per unsaved key.
    void Save(std::string_view key);
    bool SaveKey(std::string_view key, std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);
    void CountWrite();
    void Report(std::string_view change, const std::string& error);

    template <class T>
    T Read(std::string_view key, T defaultValue) const;

    std::filesystem::path _file;
    Database _db;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
    std::map<std::string, StoredValue, std::less<>> _values;
    // Keys whose row in the file may differ from memory after a failed write.
    std::set<std::string, std::less<>> _unsaved;
    std::function<void(const std::string&)> _errorHandler;
    int _failedWrites = 0;
    int _writesSinceCheckpoint = 0;
    bool _diskFull = false;
};

}  // namespace engine
