/*
 * Keeps a player's key-value settings in memory and mirrors each change into a SQLite table,
 * refusing any existing file that does not pass a thorough check. Opening goes through LookAt(),
 * which inspects a scratch copy of the file and its journal; the values read there fill the
 * in-memory map, and only then does Connect() touch the real file. Reads are answered from that
 * map alone. Writes change the map first and then send the key's current state to the file. A key
 * whose write fails is remembered and sent again after a later write succeeds, so the map stays
 * the authority while the file catches up.
 */
#include "engine/store/SqliteSettingsStore.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/store/WalJournalCheck.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, StoredValue, std::less<>>;
using Db = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Stmt = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Type and value are replaced together, so a key that changes from int to text never keeps the old
// type number beside the new value, a mismatch ReadRow() would refuse.
constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr std::string_view kDeleteAll = "DELETE FROM prefs";

// The columns of the prefs table as PRAGMA table_info reports them.
struct Column {
    std::string_view name;
    std::string_view type;
    bool notNull;
    bool primaryKey;
};
// This must describe the same table that Connect() creates, in the same column order. If the two
// drift apart, a save created here is refused as having another shape the next time it is opened.
// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with, which ReadRow() relies on.
constexpr std::array<Column, 3> kColumns{{
    {"key", "TEXT", true, true},
    {"type", "INTEGER", true, false},
    {"value", "", false, false},
}};

// Appends to the file name itself rather than adding a path component: "prefs.sqlite" with "-wal"
// gives "prefs.sqlite-wal", the name SQLite looks for beside the database.
fs::path Sidecar(const fs::path& file, std::string_view suffix) {
    fs::path sidecar = file;
    sidecar += suffix;
    return sidecar;
}

// A file that fails the check is never written to, and the message says so, so the player
// knows the save is still there to be looked at or moved aside.
std::string Refusal(const fs::path& file, std::string_view what) {
    return fmt::format("cannot open the save file {}: {}; nothing was changed on disk",
                       file.string(), what);
}

// SQLite's own wording for the two ways a file is usually broken reads oddly to a player.
std::string Describe(sqlite3* db, int code) {
    // Extended result codes keep the primary code in their low byte. SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, which is SQLITE_CORRUPT, so the variants of an error share one
    // description.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
            return "it is not a SQLite database";
        case SQLITE_CORRUPT:
            return fmt::format("it is damaged ({})",
                               db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        default:
            return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
}

// On failure the returned statement is null and the reason is in error; on success error is left
// as it was. Callers therefore test the statement, not the text.
Stmt Prepare(sqlite3* db, std::string_view sql, unsigned flags, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr) !=
        SQLITE_OK) {
        error = Describe(db, sqlite3_extended_errcode(db));
    }
    return Stmt(raw, sqlite3_finalize);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, because the fetch may convert the cell and
    // sqlite3_column_bytes() then counts the converted UTF-8 form. Using that length also keeps
    // text with a zero byte inside it whole.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Every row of a statement, every column as text (NULL as empty).
using Rows = std::vector<std::vector<std::string>>;
Result<Rows> Query(sqlite3* db, std::string_view sql) {
    std::string error;
    const Stmt statement = Prepare(db, sql, 0, error);
    if (!statement) {
        return Result<Rows>::Fail(error);
    }
    Rows rows;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
            row.push_back(ColumnText(statement.get(), column));
        }
    }
    // The loop ends on any code other than a row, so an error halfway through would look like a
    // short result without this test. Rows gathered before the error are dropped.
    if (code != SQLITE_DONE) {
        return Result<Rows>::Fail(Describe(db, sqlite3_extended_errcode(db)));
    }
    return Result<Rows>::Ok(std::move(rows));
}

// NaN goes to the file as its four bytes (little-endian), since SQLite stores a NaN REAL as
// NULL; every other float is exact as a REAL, which keeps the file readable with sqlite3.
std::array<unsigned char, 4> FloatBytes(float value) {
    // Working on the bits keeps the NaN's payload: 0x7FC00001 becomes the bytes 01 00 C0 7F, and
    // FloatFromBytes() puts the same number back together whatever the byte order of the machine.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
            static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
}

// The caller must supply at least four bytes; ReadRow() checks the blob's length first. Each byte
// is widened to 32 unsigned bits before its shift, so the top byte never lands in a sign bit.
float FloatFromBytes(const unsigned char* bytes) {
    const std::uint32_t bits =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return std::bit_cast<float>(bits);
}

// Reads one row of prefs, or says what is wrong with it.
Result<StoredValue> ReadRow(sqlite3_stmt* row) {
    using R = Result<StoredValue>;
    // SQLite does not enforce declared column types, so an INTEGER column can still hold text.
    // Reading such a cell as a number would quietly give 0, which is the valid type number of an
    // int.
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return R::Fail("its type is not a number");
    }
    const sqlite3_int64 type = sqlite3_column_int64(row, 1);
    // The storage class is taken before the value is read, because SQLite leaves
    // sqlite3_column_type() undefined once an accessor has converted the cell.
    const int storage = sqlite3_column_type(row, 2);
    switch (type) {
        case static_cast<int>(StoredType::Int): {
            // Reading 64 bits lets the range test see the stored number. 2147483648 is refused
            // here, whereas a 32-bit read would wrap it to a negative int and accept it.
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (storage != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                return R::Fail("it is marked int but holds no int");
            }
            return R::Ok(StoredValue{static_cast<int>(value)});
        }
        case static_cast<int>(StoredType::Float):
            if (storage == SQLITE_FLOAT) {
                return R::Ok(StoredValue{static_cast<float>(sqlite3_column_double(row, 2))});
            }
            // The only blob accepted for a float is the four-byte form that SaveKey() writes for
            // NaN. A NULL, an integer or a blob of another length falls through to the refusal.
            if (storage == SQLITE_BLOB && sqlite3_column_bytes(row, 2) == 4) {
                return R::Ok(StoredValue{FloatFromBytes(
                    static_cast<const unsigned char*>(sqlite3_column_blob(row, 2)))});
            }
            return R::Fail("it is marked float but holds no float");
        case static_cast<int>(StoredType::Text):
            if (storage != SQLITE_TEXT) {
                return R::Fail("it is marked text but holds no text");
            }
            return R::Ok(StoredValue{ColumnText(row, 2)});
        default:
            return R::Fail(fmt::format("its type {} is unknown", type));
    }
}

// Builds the text shown when the table differs, for example "key TEXT NOT NULL PRIMARY KEY, type
// INTEGER NOT NULL" for the first two expected columns.
std::string DescribeColumns(const Rows& columns) {
    std::string shape;
    for (const std::vector<std::string>& column : columns) {
        // table_info: cid, name, type, notnull, dflt_value, pk
        shape += fmt::format("{}{} {}{}{}", shape.empty() ? "" : ", ", column[1], column[2],
                             column[3] == "1" ? " NOT NULL" : "",
                             column[5] != "0" ? " PRIMARY KEY" : "");
    }
    return shape;
}

// Order counts as well as content, since columns are compared by position. The default value is
// not compared. The pk field is the column's position within the primary key, so anything but "0"
// means it belongs to the key.
bool SameColumns(const Rows& columns) {
    if (columns.size() != kColumns.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const Column& expected = kColumns[i];
        const std::vector<std::string>& actual = columns[i];
        if (actual[1] != expected.name || actual[2] != expected.type ||
            (actual[3] == "1") != expected.notNull || (actual[5] != "0") != expected.primaryKey) {
            return false;
        }
    }
    return true;
}

// What the check of an existing file found.
struct Inspection {
    Values values;
    bool blank = false;  // a database without any table: a first launch cut short
};

// Checks a copy of the save (with its journal) opened read-write, so that SQLite may replay a
// journal left by a killed process into the copy while the player's files stay untouched.
// `file` names the original in messages.
Result<Inspection> Inspect(const fs::path& file, const fs::path& copy,
                           SqliteSettingsStore::Verdict& kind) {
    using R = Result<Inspection>;
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
    // SQLite usually hands back a handle even when opening fails, and that handle carries the
    // error message. It is therefore owned before the result is tested, so it is closed on either
    // path.
    const Db db(raw, sqlite3_close_v2);
    if (opened != SQLITE_OK) {
        return R::Fail(Refusal(file, Describe(db.get(), opened)));
    }

    // The full check, not quick_check: quick_check passes files whose indexes disagree with
    // their tables, and such a save opens only to refuse every write afterwards. A save is a
    // few pages, so the difference in time is nothing.
    const Result<Rows> check = Query(db.get(), "PRAGMA integrity_check");
    if (!check) {
        return R::Fail(Refusal(file, check.Error()));
    }
    // A sound database answers with the single row "ok"; otherwise each row names a problem, and
    // the first one goes into the message.
    if (check.Value().empty() || check.Value().front().front() != "ok") {
        const std::string first = check.Value().empty() ? "no answer" : check.Value()[0][0];
        return R::Fail(Refusal(file, fmt::format("it is damaged ({})", first)));
    }

    const Result<Rows> version = Query(db.get(), "PRAGMA user_version");
    const Result<Rows> objects = Query(db.get(), "SELECT type, name FROM sqlite_schema");
    if (!version || !objects) {
        return R::Fail(Refusal(file, version ? objects.Error() : version.Error()));
    }
    const int format = std::atoi(version.Value().at(0).at(0).c_str());
    // Connect() switches the file to WAL before it creates the table, so a process killed in
    // between leaves a database with format 0 and no objects. That is accepted as a fresh save
    // instead of being refused for lacking the prefs table.
    if (format == 0 && objects.Value().empty()) {
        return R::Ok(Inspection{{}, true});
    }
    // This comes before the table checks because a newer format may have other tables or columns.
    // Checked later, such a save would be called damaged, while here it is reported as unusable by
    // this build.
    if (format > SqliteSettingsStore::kFormatVersion) {
        kind = SqliteSettingsStore::Verdict::Unusable;
        return R::Fail(Refusal(file, fmt::format("it was written by a newer pawclinic (save format "
                                                 "{}; this build reads format {})",
                                                 format, SqliteSettingsStore::kFormatVersion)));
    }
    const auto isPrefs = [](const std::vector<std::string>& object) {
        return object[0] == "table" && object[1] == "prefs";
    };
    if (std::none_of(objects.Value().begin(), objects.Value().end(), isPrefs)) {
        return R::Fail(Refusal(file, "it has no prefs table, so it is not a pawclinic save"));
    }
    // The one extra object allowed is the index SQLite makes by itself for a TEXT PRIMARY KEY.
    // Anything else is refused, including a trigger or a view, which could change what a write
    // does.
    for (const std::vector<std::string>& object : objects.Value()) {
        if (!isPrefs(object) && object[1] != "sqlite_autoindex_prefs_1") {
            return R::Fail(Refusal(file, fmt::format("it holds the {} '{}', which a pawclinic "
                                                     "save does not have",
                                                     object[0], object[1])));
        }
    }
    const Result<Rows> columns = Query(db.get(), "PRAGMA table_info(prefs)");
    if (!columns) {
        return R::Fail(Refusal(file, columns.Error()));
    }
    if (!SameColumns(columns.Value())) {
        return R::Fail(Refusal(file, fmt::format("its prefs table has another shape ({})",
                                                 DescribeColumns(columns.Value()))));
    }
    // Newer formats and blank databases have been dealt with above, so what is refused here is a
    // lower number, such as a file with a proper prefs table whose user_version is still 0.
    if (format != SqliteSettingsStore::kFormatVersion) {
        return R::Fail(Refusal(file, fmt::format("its save format {} is unknown", format)));
    }

    std::string error;
    const Stmt rows = Prepare(db.get(), "SELECT key, type, value FROM prefs", 0, error);
    if (!rows) {
        return R::Fail(Refusal(file, error));
    }
    Inspection inspection;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = ColumnText(rows.get(), 0);
        Result<StoredValue> value = ReadRow(rows.get());
        // One unreadable row refuses the whole save. Skipping it would hand the game a default for
        // that key, and the next write could replace what the player had.
        if (!value) {
            return R::Fail(Refusal(
                file, fmt::format("it is damaged (the row of '{}': {})", key, value.Error())));
        }
        inspection.values.emplace(std::move(key), std::move(value).Value());
    }
    if (code != SQLITE_DONE) {
        return R::Fail(Refusal(file, Describe(db.get(), sqlite3_extended_errcode(db.get()))));
    }
    return R::Ok(std::move(inspection));
}

// A private folder for the copy under check, removed with its contents when done.
struct ScratchFolder {
    fs::path path;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

Result<Inspection> InspectCopy(const fs::path& file, SqliteSettingsStore::Verdict& kind) {
    using R = Result<Inspection>;
    std::error_code error;
    // mkdtemp() needs the six X characters at the end and overwrites them in place, so after the
    // call this string holds the name of the folder that was really created.
    std::string folder = (fs::temp_directory_path(error) / "pawclinic-check-XXXXXX").string();
    // Until the copy is complete, a failure says something about the disk or the permissions and
    // nothing about the save's contents, so it counts as unusable rather than damaged.
    kind = SqliteSettingsStore::Verdict::Unusable;
    if (error || !mkdtemp(folder.data())) {
        return R::Fail(Refusal(file, fmt::format("no temporary folder to check it in ({})",
                                                 error ? error.message() : std::strerror(errno))));
    }
    // Declared before Inspect() runs, so the folder is removed on each return from here on, and
    // only after Inspect() has closed its database.
    const ScratchFolder scratch{folder};
    const fs::path copy = scratch.path / "prefs.sqlite";
    if (!fs::copy_file(file, copy, error)) {
        return R::Fail(Refusal(file, fmt::format("cannot read it ({})", error.message())));
    }
    // The journal can hold commits that are not in the database file yet, so a copy without it
    // could show older values. The -shm file is not copied because SQLite rebuilds that index from
    // the journal.
    const fs::path wal = Sidecar(file, "-wal");
    if (fs::exists(wal, error) && !fs::copy_file(wal, Sidecar(copy, "-wal"), error)) {
        return R::Fail(Refusal(
            file, fmt::format("cannot read its journal {} ({})", wal.string(), error.message())));
    }
    // From here on a failure is about the contents, so damage is the starting verdict. Inspect()
    // changes it to unusable only for a save of a newer format.
    kind = SqliteSettingsStore::Verdict::Damaged;
    return Inspect(file, copy, kind);
}

// A missing file, and one whose size cannot be read, both give false here.
bool HoldsBytes(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return !error && size > 0;
}

// Root passes every permission check, but access() still reports a read-only file system or
// an immutable file, which would otherwise surface only at the first write.
Status CheckAccess(const fs::path& file) {
    if (access(file.c_str(), R_OK | W_OK) != 0) {
        return Failure(
            Refusal(file, fmt::format("it cannot be read and written ({})", std::strerror(errno))));
    }
    // A bare name such as "prefs.sqlite" has no parent path, and access() fails on an empty
    // string, so the current directory stands in for it.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return Failure(Refusal(file, fmt::format("its folder takes no new files, which the "
                                                 "journal needs ({})",
                                                 std::strerror(errno))));
    }
    return Success();
}

// The look at the save that Open, ReadOnly and Examine share; nothing on disk changes.
struct Look {
    SqliteSettingsStore::Verdict verdict = SqliteSettingsStore::Verdict::Absent;
    std::string message;
    Inspection inspection;
    bool exists = false;
    bool empty = true;
};

// Runs the cheap checks first and copies the file only when it holds data. forWriting adds the
// permission checks, which ReadOnly() leaves out so that a save on a read-only disk can still be
// read. The verdict is Absent or Sound when the caller may go on, and message is filled only for a
// refusal.
Look LookAt(const fs::path& file, const SqliteSettingsStore::ValueCheck& check, bool forWriting) {
    using Verdict = SqliteSettingsStore::Verdict;
    Look look;
    const auto refuse = [&look](Verdict verdict, std::string message) {
        look.verdict = verdict;
        look.message = std::move(message);
        return look;
    };
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    look.exists = status.type() != fs::file_type::not_found;
    // A missing file may set the error code too, so existence is tested first; otherwise every
    // first launch could be refused as unreachable.
    if (look.exists && error) {
        return refuse(Verdict::Unusable,
                      Refusal(file, fmt::format("it cannot be reached ({})", error.message())));
    }
    if (look.exists && !fs::is_regular_file(status)) {
        return refuse(Verdict::Unusable, Refusal(file, "it is not a regular file"));
    }
    const fs::path wal = Sidecar(file, "-wal");
    look.empty = !look.exists || !HoldsBytes(file);
    if (look.exists && forWriting) {
        if (const Status access = CheckAccess(file); !access) {
            return refuse(Verdict::Unusable, access.Error());
        }
    }
    if (look.empty) {
        // SQLite would delete a journal that sits beside an empty or missing database.
        if (HoldsBytes(wal)) {
            return refuse(
                Verdict::Damaged,
                Refusal(file, fmt::format("its journal {} holds writes but the "
                                          "database itself is {}",
                                          wal.string(), look.exists ? "empty" : "missing")));
        }
        // There is no table yet in either case, so Connect() has to create it. An empty file that
        // exists is reported as Sound and a missing one as Absent.
        look.inspection.blank = true;
        look.verdict = look.exists ? Verdict::Sound : Verdict::Absent;
        return look;
    }
    // When SQLite replays a journal it stops at the first frame whose checksum fails and drops the
    // rest without an error. The integrity check on the copy would then pass, so the journal is
    // examined separately beforehand.
    if (const Status journal = WalJournalCheck::Check(file); !journal) {
        return refuse(Verdict::Damaged, Refusal(file, journal.Error()));
    }
    Verdict kind = Verdict::Damaged;
    Result<Inspection> inspection = InspectCopy(file, kind);
    if (!inspection) {
        return refuse(kind, inspection.Error());
    }
    if (check) {
        for (const auto& [key, value] : inspection.Value().values) {
            // The caller's check returns an empty string for a good value. Otherwise its text
            // completes the sentence, so "is negative" for the key 'coins' reads "the value of
            // 'coins' is negative". The walk stops at the first bad value in key order.
            if (std::string wrong = check(key, value); !wrong.empty()) {
                return refuse(Verdict::Damaged,
                              Refusal(file, fmt::format("the value of '{}' {}", key, wrong)));
            }
        }
    }
    look.inspection = std::move(inspection).Value();
    look.verdict = Verdict::Sound;
    return look;
}

}  // namespace

Result<std::unique_ptr<SqliteSettingsStore>> SqliteSettingsStore::Open(const fs::path& file,
                                                                       const ValueCheck& check) {
    using R = Result<std::unique_ptr<SqliteSettingsStore>>;
    std::error_code error;
    const fs::path wal = Sidecar(file, "-wal");
    const fs::path shm = Sidecar(file, "-shm");
    // Recorded before SQLite opens the real file, because Connect() may create both files. The
    // cleanup after a failed connection must remove only those that were not there before.
    const bool hadWal = fs::exists(wal, error);
    const bool hadShm = fs::exists(shm, error);
    Look look = LookAt(file, check, true);
    if (look.verdict == Verdict::Damaged || look.verdict == Verdict::Unusable) {
        return R::Fail(look.message);
    }
    auto store = std::make_unique<SqliteSettingsStore>(OpenKey{}, file);
    // The values come from the checked copy and the real table is not read again, so the store
    // starts with exactly what passed the checks.
    store->_values = std::move(look.inspection.values);
    if (const Status connected = store->Connect(!look.exists, look.inspection.blank); !connected) {
        // The connection has to be closed before its journal files are removed; deleting them
        // under an open database could lose or corrupt data.
        store.reset();
        // Only a file SQLite could open but not write gets here; take back what it added.
        if (look.exists && !hadWal) {
            fs::remove(wal, error);
        }
        if (look.exists && !hadShm) {
            fs::remove(shm, error);
        }
        return R::Fail(fmt::format("cannot {} the save file {}: {}",
                                   look.exists ? "open" : "create", file.string(),
                                   connected.Error()));
    }
    return R::Ok(std::move(store));
}

Result<SqliteSettingsStore::Values> SqliteSettingsStore::ReadOnly(const fs::path& file,
                                                                  const ValueCheck& check) {
    // A missing file is not an error here: it yields an empty map, the same as a save without any
    // keys.
    Look look = LookAt(file, check, false);
    if (look.verdict == Verdict::Damaged || look.verdict == Verdict::Unusable) {
        return Result<Values>::Fail(look.message);
    }
    return Result<Values>::Ok(std::move(look.inspection.values));
}

SqliteSettingsStore::Examination SqliteSettingsStore::Examine(const fs::path& file,
                                                              const ValueCheck& check) {
    // Looks with the write checks on, so the verdict matches what Open() would decide before
    // connecting. Open() can still fail later, when SQLite itself cannot use the file.
    Look look = LookAt(file, check, true);
    return {look.verdict, std::move(look.message)};
}

// Each handle starts out null but with its release function in place, so a store whose Connect()
// stopped early can be destroyed like any other. sqlite3_close_v2() waits for statements still
// open, so closing does not depend on their being finalized first.
SqliteSettingsStore::SqliteSettingsStore(OpenKey, fs::path file)
    : _file(std::move(file)),
      _db(nullptr, sqlite3_close_v2),
      _upsert(nullptr, sqlite3_finalize),
      _delete(nullptr, sqlite3_finalize),
      _deleteAll(nullptr, sqlite3_finalize) {}

SqliteSettingsStore::~SqliteSettingsStore() = default;

Status SqliteSettingsStore::Connect(bool create, bool blank) {
    // The create flag is passed only when the look found no file. If an existing save vanishes in
    // the meantime, opening then fails instead of silently putting an empty database in its place.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(_file.c_str(), &raw, flags, nullptr);
    _db.reset(raw);
    if (opened != SQLITE_OK) {
        return Failure(Describe(_db.get(), opened));
    }
    // SQLite falls back to a read-only connection when it may not write the file and still reports
    // success, so this has to be asked for explicitly.
    if (sqlite3_db_readonly(_db.get(), "main") == 1) {
        return Failure("it opens read-only");
    }

    // WAL makes each commit one append to the journal. With synchronous=NORMAL a commit is not
    // fsync'ed: a killed process loses nothing (the OS still holds the written pages), only a
    // power cut can take back the last commits, and the file stays consistent either way.
    // That keeps a write cheap enough for the game to save whenever a value changes.
    const Result<Rows> mode = Query(_db.get(), "PRAGMA journal_mode=WAL");
    if (!mode) {
        return Failure(mode.Error());
    }
    if (mode.Value().empty() || mode.Value()[0][0] != "wal") {
        return Failure("its file system does not support SQLite's WAL journal");
    }
    char* message = nullptr;
    // The table and the format number are committed in one transaction, so a kill leaves either a
    // blank database or a complete one, and Inspect() accepts both. The synchronous setting stands
    // before BEGIN because SQLite does not let it change inside a transaction, and it is repeated
    // for existing saves because it belongs to the connection, not the file.
    const std::string setup =
        blank ? fmt::format(
                    "PRAGMA synchronous=NORMAL; BEGIN IMMEDIATE; CREATE TABLE prefs(key "
                    "TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); PRAGMA "
                    "user_version={}; COMMIT;",
                    kFormatVersion)
              : std::string("PRAGMA synchronous=NORMAL;");
    if (sqlite3_exec(_db.get(), setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string error = message ? message : "setup failed";
        sqlite3_free(message);
        // sqlite3_exec() stops at the first statement that fails, which can leave the transaction
        // open. Autocommit is off exactly while one is open, so a rollback is sent only when there
        // is something to undo.
        if (!sqlite3_get_autocommit(_db.get())) {
            sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return Failure(std::move(error));
    }

    // A new save's schema goes into the database file at once, so that file alone is a save.
    if (blank) {
        if (const Status folded = Checkpoint(); !folded) {
            return folded;
        }
    }

    std::string error;
    // These can be prepared only now, because preparing a statement fails while the prefs table
    // does not exist. The persistent flag tells SQLite that they are kept and reused for a long
    // time.
    _upsert = Prepare(_db.get(), kUpsert, SQLITE_PREPARE_PERSISTENT, error);
    _delete = Prepare(_db.get(), kDelete, SQLITE_PREPARE_PERSISTENT, error);
    _deleteAll = Prepare(_db.get(), kDeleteAll, SQLITE_PREPARE_PERSISTENT, error);
    if (!_upsert || !_delete || !_deleteAll) {
        return Failure(error);
    }
    return Success();
}

template <class T>
T SqliteSettingsStore::Read(std::string_view key, T defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return defaultValue;
    }
    // No conversion is tried: with an int 5 stored, reading the key as a float gives the caller's
    // default, not 5.0.
    const T* value = std::get_if<T>(&it->second.value);
    return value ? *value : defaultValue;
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return Read<int>(key, defaultValue);
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read<float>(key, defaultValue);
}

std::string SqliteSettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    // Does not go through Read(), so that the default can stay a string_view and becomes a string
    // only when it is needed.
    const auto it = _values.find(key);
    const std::string* value =
        it == _values.end() ? nullptr : std::get_if<std::string>(&it->second.value);
    return value ? *value : std::string(defaultValue);
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    // The map is changed before Save(), which looks the key up there to learn what to write. In
    // the other order the previous value would go to the file.
    _values.insert_or_assign(std::string(key), StoredValue{value});
    Save(key);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    _values.insert_or_assign(std::string(key), StoredValue{value});
    Save(key);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), StoredValue{std::string(value)});
    Save(key);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    return _values.contains(key);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    // The key's absence from the map is what makes SaveKey() choose the delete statement. Save()
    // runs even when the key was not there, so a deletion that failed earlier gets another
    // attempt.
    if (const auto it = _values.find(key); it != _values.end()) {
        _values.erase(it);
    }
    Save(key);
}

void SqliteSettingsStore::DeleteAll() {
    std::string error;
    if (Step(_deleteAll.get(), error)) {
        // The table is empty and the map is about to be, so no earlier failed change is left to
        // repeat.
        _unsaved.clear();
    } else {
        // Every row may still be in the file; each key is deleted on its own once writes work.
        for (const auto& entry : _values) {
            _unsaved.insert(entry.first);
        }
        Report("the deletion of all keys", error);
    }
    // Cleared only after the loop above has taken the keys, and cleared even when the file
    // refused. The remembered keys are then missing from the map, so each retry turns into a
    // delete.
    _values.clear();
}

std::map<std::string, StoredValue, std::less<>> SqliteSettingsStore::ReadAll() const {
    return _values;
}

// An empty handler sends the reports to stderr. That also holds for a failure while Open() is
// still running, since no handler can be set before it returns.
void SqliteSettingsStore::SetErrorHandler(std::function<void(const std::string&)> handler) {
    _errorHandler = std::move(handler);
}

Status SqliteSettingsStore::Checkpoint() {
    // Reset before the attempt, so a checkpoint that fails is tried again only after another full
    // round of writes and not on each one. The commits stay readable in the journal meanwhile.
    _writesSinceCheckpoint = 0;
    int logFrames = 0;
    int copied = 0;
    // The truncate mode copies the whole journal into the database and then cuts the journal to
    // zero bytes, where the other modes leave the file at its size. It reports busy if another
    // connection is in the way, which counts as a failure here.
    const int code = sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                               &logFrames, &copied);
    if (code != SQLITE_OK) {
        std::string error = fmt::format("{} (SQLite code {})", sqlite3_errmsg(_db.get()), code);
        Report("folding its journal back in", error);
        return Failure(std::move(error));
    }
    return Success();
}

void SqliteSettingsStore::CountWrite() {
    if (++_writesSinceCheckpoint >= kCheckpointWrites) {
        // A failure is reported inside and tried again after the next writes.
        (void)Checkpoint();
    }
}

void SqliteSettingsStore::Save(std::string_view key) {
    std::string error;
    // After a failure nothing else is tried, since the other waiting keys would probably fail as
    // well and each would add a report.
    if (!SaveKey(key, error)) {
        _unsaved.emplace(key);
        Report(fmt::format("the change of '{}'", key), error);
        return;
    }
    CountWrite();
    if (_unsaved.empty()) {
        return;
    }
    // The write just made carried the key's newest state, so an older failure of the same key is
    // settled and must not be sent twice.
    if (const auto it = _unsaved.find(key); it != _unsaved.end()) {
        _unsaved.erase(it);
    }
    // The file takes writes again: catch up on what earlier failures left behind. A key that
    // still fails stays for the next round without holding up the others.
    for (auto it = _unsaved.begin(); it != _unsaved.end();) {
        // Only the key was remembered, so the retry sends what the map holds now. If 5, 6 and 7
        // were set for one key while writes failed, a single write of 7 catches up.
        if (SaveKey(*it, error)) {
            it = _unsaved.erase(it);
        } else {
            Report(fmt::format("the change of '{}'", *it), error);
            ++it;
        }
    }
}

bool SqliteSettingsStore::SaveKey(std::string_view key, std::string& error) {
    ENGINE_ASSERT(_upsert && _delete, "SqliteSettingsStore used without a successful Open()");
    const auto it = _values.find(key);
    // The map decides the statement: a key that is present is inserted or updated, and one that is
    // missing is deleted. New changes and retries can therefore share this method.
    sqlite3_stmt* statement = it == _values.end() ? _delete.get() : _upsert.get();
    // SQLITE_STATIC: the key and value outlive the step, and the reset after it.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != _values.end()) {
        const StoredValue& stored = it->second;
        // Stores the position of the value's type in the variant: 0 for int, 1 for float and 2 for
        // text. Reordering the variant or StoredType would change the meaning of saves already
        // written.
        sqlite3_bind_int(statement, 2, static_cast<int>(stored.Type()));
        std::visit(
            [statement](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) {
                    sqlite3_bind_int(statement, 3, value);
                } else if constexpr (std::is_same_v<T, float>) {
                    if (std::isnan(value)) {
                        const std::array<unsigned char, 4> bytes = FloatBytes(value);
                        // Unlike the key and the text, this array ends with the lambda, before the
                        // statement runs, so SQLite has to take its own copy.
                        sqlite3_bind_blob(statement, 3, bytes.data(), 4, SQLITE_TRANSIENT);
                    } else {
                        sqlite3_bind_double(statement, 3, static_cast<double>(value));
                    }
                } else {
                    sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()),
                                      SQLITE_STATIC);
                }
            },
            stored.value);
    }
    return Step(statement, error);
}

// Runs a statement that returns no rows. Outside an explicit transaction each one commits by
// itself, so SQLITE_DONE means that the change has been committed.
bool SqliteSettingsStore::Step(sqlite3_stmt* statement, std::string& error) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        // The message is taken before the reset, because it describes the most recent call on the
        // connection.
        error = fmt::format("{} (SQLite code {})", sqlite3_errmsg(_db.get()), code);
        _diskFull = (sqlite3_extended_errcode(_db.get()) & 0xff) == SQLITE_FULL;
    }
    // Needed after a failure too: SQLite refuses new bindings on a statement that has been stepped
    // and not reset, so one failed write would block all later ones.
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

void SqliteSettingsStore::Report(std::string_view change, const std::string& error) {
    // The count stops at the largest int, since going past it would be undefined behaviour.
    if (_failedWrites < std::numeric_limits<int>::max()) {
        ++_failedWrites;
    }
    const std::string message = fmt::format(
        "the save file {} did not take {}: {}; the game keeps it in memory and writes it again "
        "with the next change",
        _file.string(), change, error);
    if (_errorHandler) {
        _errorHandler(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

}  // namespace engine
