/*
 * Checks what the SQLite store does with its file: the format on disk, exact values, refusal of
 * files it cannot use, and recovery after a kill or a refused write. Each fixture owns a fresh
 * folder with one file path in it. Many cases write through a store in an inner scope, so that it
 * is closed at the brace, and then look at the file through a second store or a raw SQLite
 * connection. The damage and write failure cases are parameterised: a function prepares the file
 * or blocks it, and one shared test body checks the outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Ends with a semicolon so that cases can append more SQL. A user_version appended later overrides
// the 1 set here, which is how the format cases are built.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "PRAGMA user_version=1;";

// Returns null after recording the failure, so callers follow it with ASSERT_TRUE. It cannot
// assert by itself, because ASSERT macros only work in functions that return void.
std::unique_ptr<SqliteSettingsStore> OpenOrFail(const fs::path& file) {
    auto opened = SqliteSettingsStore::Open(file);
    EXPECT_TRUE(opened) << opened.Error();
    return opened ? std::move(opened).Value() : nullptr;
}

// Runs SQL on the file through a connection of its own. With leaveJournal the connection
// closes the way a killed process would leave it: its commits still in the -wal file.
void RunSql(const fs::path& file, const std::string& sql, bool leaveJournal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    if (leaveJournal) {
        // Normally the last connection to close copies the -wal file into the database and deletes
        // it; this setting stops that.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // SQLite allocated the message, so SQLite must free it. A null pointer is fine here, which
    // covers the successful run.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Returns the result as one string, with columns separated by "|" and each row ended by ";". A row
// of coins, 0, integer and 5 becomes "coins|0|integer|5;". The read-only connection can neither
// create the file nor change its tables.
std::string QueryText(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string rows;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            for (int i = 0; i < columns; ++i) {
                // SQLite passes NULL as a null pointer, which must not be appended to a
                // std::string.
                text += values[i] ? values[i] : "NULL";
                text += i + 1 < columns ? "|" : ";";
            }
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

// A save of several pages, closed cleanly, to damage in different ways.
void WriteRealSave(const fs::path& file) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    // 300 values of 100 bytes are about 30 KB before keys and overhead, which is more than the
    // four pages of 4096 bytes that the CorruptPage case asks for. The store is closed when the
    // function returns.
    for (int i = 0; i < 300; ++i) {
        store->SetString("key-" + std::to_string(i),
                         std::string(100, static_cast<char>('a' + i % 26)));
    }
}

class SqliteSettingsStoreTest : public testing::Test {
protected:
    test::TempDir _dir;
    fs::path _file = _dir / "prefs.sqlite";
};

TEST_F(SqliteSettingsStoreTest, NewFileHasTheDocumentedFormat) {
    ASSERT_FALSE(fs::exists(_file));
    {
        auto store = OpenOrFail(_file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(fs::exists(_file));
        store->SetInt("coins", 5);
        store->SetFloat("volume", 0.5f);
        store->SetString("name", "Rex");
        EXPECT_EQ(store->File(), _file);
    }
    EXPECT_EQ(QueryText(_file, "PRAGMA journal_mode"), "wal;");
    EXPECT_EQ(QueryText(_file, "PRAGMA user_version"), "1;");
    // In table_info terms, each row is name, declared type, not-null flag and primary key
    // position. "notnull" is quoted because it is also an SQLite keyword. The value column has no
    // declared type, so SQLite keeps each value in the storage class it was given.
    EXPECT_EQ(
        QueryText(_file, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')"),
        "key|TEXT|1|1;type|INTEGER|1|0;value||0|0;");
    // The type column holds 0 for int, 1 for float and 2 for text, and typeof shows that the value
    // itself is stored to match.
    EXPECT_EQ(QueryText(_file, "SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              "coins|0|integer|5;name|2|text|Rex;volume|1|real|0.5;");
}

TEST_F(SqliteSettingsStoreTest, FloatsRoundTripBitForBit) {
    // Values that a detour through text or a plain REAL column could lose. SQLite, for one, turns
    // a NaN bound as a double into NULL, so NaNs need care of their own.
    const std::vector<float> values = {
        0.1f,
        -0.0f,
        1.0f / 3.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::bit_cast<float>(std::uint32_t{0xffc01234}),  // a NaN with a sign and a payload
    };
    {
        auto store = OpenOrFail(_file);
        ASSERT_TRUE(store);
        for (std::size_t i = 0; i < values.size(); ++i) {
            store->SetFloat("f" + std::to_string(i), values[i]);
        }
    }
    auto store = OpenOrFail(_file);
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default is not among the values, so an entry that went missing or has another type
        // fails the comparison.
        const float read = store->GetFloat("f" + std::to_string(i), 12345.0f);
        // Compared as bits because float equality would accept 0.0f for -0.0f and would reject a
        // NaN even when it came back intact.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i]))
            << "value " << i << ": " << values[i];
    }
}

TEST_F(SqliteSettingsStoreTest, KeysAreDataNeverSql) {
    // The explicit length of 10 keeps the bytes after the embedded nul. With the plain "nul"
    // beside it, a store that cut keys at the nul would merge the two.
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "\"; DELETE FROM prefs; --",
        "key = ?1 OR 1=1",
        "%_*",
        "",
        std::string("nul\0inside", 10),
        "nul",
    };
    {
        auto store = OpenOrFail(_file);
        ASSERT_TRUE(store);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Each key is used twice, once as it stands for an int and once with a suffix for a
            // text. The keys therefore also travel as values.
            store->SetInt(keys[i], static_cast<int>(i));
            store->SetString(keys[i] + "'text", keys[i]);
        }
        store->DeleteKey("'); DROP TABLE prefs; --'text");
    }
    auto store = OpenOrFail(_file);
    ASSERT_TRUE(store);
    // Nine keys give 18 entries, and the one delete above leaves 17. A key run as SQL, or two keys
    // merged into one, would change the count.
    EXPECT_EQ(store->ReadAll().size(), 2 * keys.size() - 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i)) << keys[i];
    }
    EXPECT_EQ(store->GetString(keys[0] + "'text"), keys[0]);
    EXPECT_FALSE(store->HasKey("'); DROP TABLE prefs; --'text"));
}

// What a first launch killed before its first commit leaves: nothing to lose, so it is a new
// save rather than a damaged one.
TEST_F(SqliteSettingsStoreTest, EmptyFileOrDatabaseStartsANewSave) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"zero-byte file", [&] { test::WriteBytes(_file, ""); }},
        {"database without tables", [&] { RunSql(_file, "PRAGMA journal_mode=WAL;"); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Removes what the previous case left. On the first pass there is no file, and fs::remove
        // just returns false.
        fs::remove(_file);
        make();
        {
            auto store = OpenOrFail(_file);
            ASSERT_TRUE(store);
            EXPECT_TRUE(store->ReadAll().empty());
            store->SetInt("saved", 1);
        }
        auto store = OpenOrFail(_file);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("saved"), 1);
    }
}

// One way to make a file unusable. make builds it at the given path, and problem is a fragment
// looked for in the error, so a refusal for the wrong reason fails too.
struct DamagedCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* problem;  // what the message must say is wrong
};

// Without this, gtest would print the raw bytes of the struct. It is found by argument-dependent
// lookup, so it has to stay in the namespace of DamagedCase.
void PrintTo(const DamagedCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

class SqliteDamagedFileTest : public testing::TestWithParam<DamagedCase> {
protected:
    test::TempDir _dir;
    fs::path _file = _dir / "prefs.sqlite";
};

TEST_P(SqliteDamagedFileTest, IsRefusedAndLeftUntouched) {
    GetParam().make(_file);
    // Taken after the damage is done and before Open. It covers the whole folder, so a journal
    // file that Open left behind, removed or rewrote would fail the comparison at the end as well.
    const auto before = test::Snapshot(_dir.Path());

    const auto opened = SqliteSettingsStore::Open(_file);

    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.Error(), HasSubstr(_file.string()));
    EXPECT_THAT(opened.Error(), HasSubstr(GetParam().problem));
    EXPECT_THAT(opened.Error(), HasSubstr("nothing was changed"));
    EXPECT_EQ(test::Snapshot(_dir.Path()), before);
}

const DamagedCase kDamagedCases[] = {
    {"Garbage",
     [](const fs::path& file) {
         std::string bytes;
         for (int i = 0; i < 8192; ++i) {
             // A fixed pattern rather than random bytes, so every run sees the same file. It
             // starts with a zero byte and so cannot match the text that opens an SQLite file.
             bytes += static_cast<char>(i * 7919 % 251);
         }
         test::WriteBytes(file, bytes);
     },
     "not a SQLite database"},
    {"TruncatedInHeader",
     [](const fs::path& file) {
         WriteRealSave(file);
         // SQLite's header is 100 bytes long. Cutting at 60 keeps the identifying text at its
         // start, so the file still counts as SQLite, but a damaged one.
         fs::resize_file(file, 60);
     },
     "damaged"},
    {"TruncatedInPages",
     [](const fs::path& file) {
         WriteRealSave(file);
         // The header survives whole, but half of the pages it accounts for are gone.
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     "damaged"},
    {"CorruptPage",
     [](const fs::path& file) {
         WriteRealSave(file);
         std::string bytes = test::ReadBytes(file);
         ASSERT_GT(bytes.size(), 4u * 4096);
         // Overwrites the third page, bytes 8192 to 12287. The header and first page stay valid,
         // so the damage shows only when the file is read further.
         std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xa5');
         test::WriteBytes(file, bytes);
     },
     "damaged"},
    {"ForeignSchema",
     [](const fs::path& file) { RunSql(file, "CREATE TABLE users(id INTEGER, name TEXT);"); },
     "no prefs table"},
    {"ForeignSchemaWithItsJournal",
     [](const fs::path& file) {
         RunSql(file,
                "PRAGMA journal_mode=WAL; CREATE TABLE users(id INTEGER); "
                "INSERT INTO users VALUES(1);",
                true);
         // Makes sure the case really has both side files; otherwise it would merely repeat
         // ForeignSchema.
         ASSERT_TRUE(fs::exists(file.string() + "-wal"));
         ASSERT_TRUE(fs::exists(file.string() + "-shm"));
     },
     "no prefs table"},
    {"PrefsOfAnotherShape",
     [](const fs::path& file) {
         // The version is the right one, so the columns are the only reason left to refuse the
         // file.
         RunSql(file, "CREATE TABLE prefs(key TEXT, value TEXT); PRAGMA user_version=1;");
     },
     "another shape (key TEXT, value TEXT)"},
    {"ExtraTable",
     [](const fs::path& file) { RunSql(file, std::string(kSchema) + "CREATE TABLE extra(x);"); },
     "the table 'extra'"},
    {"NewerFormat",
     [](const fs::path& file) { RunSql(file, std::string(kSchema) + "PRAGMA user_version=2;"); },
     "newer pawclinic (save format 2"},
    {"UnknownFormat",
     [](const fs::path& file) { RunSql(file, std::string(kSchema) + "PRAGMA user_version=0;"); },
     "save format 0 is unknown"},
    {"UnknownValueType",
     [](const fs::path& file) {
         RunSql(file, std::string(kSchema) + "INSERT INTO prefs VALUES('coins', 7, 1);");
     },
     "the row of 'coins': its type 7 is unknown"},
    {"IntHoldingText",
     [](const fs::path& file) {
         // The value column has no type that would convert 'many', so the row really holds text
         // under type 0.
         RunSql(file, std::string(kSchema) + "INSERT INTO prefs VALUES('coins', 0, 'many');");
     },
     "the row of 'coins': it is marked int"},
    {"IntOutOfRange",
     [](const fs::path& file) {
         // 1099511627776 is 2 to the power of 40: a valid SQLite integer, but too large for a
         // 32-bit int.
         RunSql(file,
                std::string(kSchema) + "INSERT INTO prefs VALUES('coins', 0, 1099511627776);");
     },
     "the row of 'coins': it is marked int"},
    {"JournalBesideEmptyDatabase",
     [](const fs::path& file) {
         // A zero-byte file by itself starts a new save, as tested above. The journal beside it is
         // what turns this into a refusal.
         test::WriteBytes(file, "");
         test::WriteBytes(file.string() + "-wal", std::string(4096, 'w'));
     },
     "database itself is empty"},
    {"JournalWithoutDatabase",
     [](const fs::path& file) { test::WriteBytes(file.string() + "-wal", std::string(4096, 'w')); },
     "database itself is missing"},
    {"Directory", [](const fs::path& file) { fs::create_directory(file); }, "not a regular file"},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, SqliteDamagedFileTest, testing::ValuesIn(kDamagedCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Root reads any file whatever its mode, so this only means something for a normal user.
TEST_F(SqliteSettingsStoreTest, UnreadableFileIsRefusedAndLeftUntouched) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file regardless of permissions";
    }
    WriteRealSave(_file);
    // Snapshot reads the file's bytes, so it has to run before the permissions are taken away.
    const auto before = test::Snapshot(_dir.Path());
    fs::permissions(_file, fs::perms::none);
    const auto opened = SqliteSettingsStore::Open(_file);
    // Restored ahead of the assertions so that the second Snapshot can read the file again.
    fs::permissions(_file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.Error(), HasSubstr(_file.string()));
    EXPECT_THAT(opened.Error(), HasSubstr("cannot be read and written"));
    EXPECT_EQ(test::Snapshot(_dir.Path()), before);
}

TEST_F(SqliteSettingsStoreTest, MissingFolderIsReported) {
    const fs::path file = _dir / "absent" / "prefs.sqlite";
    const auto opened = SqliteSettingsStore::Open(file);
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.Error(), HasSubstr("cannot create the save file " + file.string()));
    // Open must not create the parent folder on its own, even though it creates a missing file.
    EXPECT_FALSE(fs::exists(file.parent_path()));
}

// The child reports each write as done only after it returned; whatever the kill interrupts
// afterwards, every reported write must be there and the file must still open.
TEST_F(SqliteSettingsStoreTest, KilledWriterLosesNothingItWrote) {
    constexpr int kWritten = 200;
    test::ChildProcess child([&](const std::function<void()>& ready) {
        auto opened = SqliteSettingsStore::Open(_file);
        if (!opened) {
            return 1;
        }
        SqliteSettingsStore& store = *opened.Value();
        for (int i = 0; i < kWritten; ++i) {
            store.SetInt("key-" + std::to_string(i), i);
        }
        // Called only after all 200 writes have returned, so the parent may expect each of them in
        // the file.
        ready();
        // Keep writing so the kill lands in the middle of one.
        for (int i = 0; i < 1'000'000; ++i) {
            store.SetInt("extra-" + std::to_string(i), i);
        }
        test::ChildProcess::Park();
    });
    ASSERT_TRUE(child.WaitReady());
    // 128 plus the signal number is the shell's convention for a process ended by a signal, here
    // 137. It shows that the child was still running and did not finish by itself.
    EXPECT_EQ(child.Kill(), 128 + SIGKILL);

    auto store = OpenOrFail(_file);
    ASSERT_TRUE(store);
    for (int i = 0; i < kWritten; ++i) {
        EXPECT_EQ(store->GetInt("key-" + std::to_string(i), -1), i) << i;
    }
    // Writes land in order, so the extras that made it are a run from 0.
    const std::size_t extras = store->ReadAll().size() - kWritten;
    // If the file holds 350 entries, 150 are extras, so extra-0 to extra-149 must all exist. A gap
    // would leave one of these names missing.
    for (std::size_t i = 0; i < extras; ++i) {
        EXPECT_TRUE(store->HasKey("extra-" + std::to_string(i))) << i;
    }
}

// Makes the file refuse writes for a while; the returned function ends that.
using WriteBlocker = std::function<std::function<void()>(const fs::path& file)>;

// Another connection holding the write lock: our writes get SQLITE_BUSY at once.
std::function<void()> HoldWriteLock(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock right away, without having to write anything first.
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The returned function owns the connection, so it has to be called: it both releases the lock
    // and closes the handle.
    return [db] {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
}

// A file size limit at the journal's current size: the next append fails the way a full disk
// does (EFBIG instead of ENOSPC). Root is bound by it too, unlike by file permissions.
std::function<void()> LimitFileSize(const fs::path& file) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Only when it is
    // ignored does the write return an error that the store can handle.
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    // Starts from a copy so that only the soft limit changes. The hard limit stays as it was,
    // which lets an ordinary user raise the soft one again afterwards.
    rlimit limit = old;
    // Needs an open store that has already written, since file_size throws when there is no -wal
    // file.
    limit.rlim_cur = static_cast<rlim_t>(fs::file_size(file.string() + "-wal"));
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    return [old, handler] {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, handler);
    };
}

class SqliteWriteFailureTest : public testing::TestWithParam<std::pair<const char*, WriteBlocker>> {
protected:
    test::TempDir _dir;
    fs::path _file = _dir / "prefs.sqlite";
};

TEST_P(SqliteWriteFailureTest, IsReportedKeptInMemoryAndWrittenLater) {
    // Declared outside the block so that it outlives the store, whose error handler keeps a
    // reference to it.
    std::vector<std::string> reports;
    {
        auto store = OpenOrFail(_file);
        ASSERT_TRUE(store);
        store->SetErrorHandler([&](const std::string& message) { reports.push_back(message); });
        store->SetInt("coins", 1);
        store->SetInt("gone", 2);
        store->SetInt("kept", 3);
        ASSERT_TRUE(reports.empty());

        // Only store calls while writes fail: the limit would also cut off test output.
        const std::function<void()> unblock = GetParam().second(_file);
        // An overwrite, a delete and a new large value, so each kind of change is refused once and
        // has to be caught up later.
        store->SetInt("coins", 10);
        store->DeleteKey("gone");
        store->SetString("name", std::string(64 * 1024, 'n'));
        // The results are kept in locals and checked after unblock, because a failed expectation
        // would print while the file size limit is still in force.
        const int coinsWhileBlocked = store->GetInt("coins");
        const bool goneWhileBlocked = store->HasKey("gone");
        unblock();

        EXPECT_EQ(coinsWhileBlocked, 10);
        EXPECT_FALSE(goneWhileBlocked);
        // Exactly one report for each refused write, in order. Changes still pending from earlier
        // are not reported again.
        ASSERT_EQ(reports.size(), 3u);
        for (const std::string& report : reports) {
            EXPECT_THAT(report, HasSubstr(_file.string()));
        }
        EXPECT_THAT(reports[0], HasSubstr("'coins'"));
        EXPECT_THAT(reports[1], HasSubstr("'gone'"));
        EXPECT_THAT(reports[2], HasSubstr("'name'"));

        // The next write that goes through brings the earlier ones along.
        store->SetInt("later", 4);
        // No new report means that this write went through; the reopened file below shows that the
        // pending ones did too.
        EXPECT_EQ(reports.size(), 3u);
    }
    auto store = OpenOrFail(_file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("name").size(), 64u * 1024);
    EXPECT_EQ(store->GetInt("kept"), 3);
    EXPECT_EQ(store->GetInt("later"), 4);
}

TEST_P(SqliteWriteFailureTest, FailedDeleteAllIsFinishedLater) {
    std::vector<std::string> reports;
    {
        auto store = OpenOrFail(_file);
        ASSERT_TRUE(store);
        store->SetErrorHandler([&](const std::string& message) { reports.push_back(message); });
        for (int i = 0; i < 100; ++i) {
            store->SetString("key-" + std::to_string(i), std::string(1000, 'k'));
        }
        const std::function<void()> unblock = GetParam().second(_file);
        store->DeleteAll();
        // The rows are still in the file at this point, so an empty result shows that reads follow
        // the memory state.
        const bool emptyWhileBlocked = store->ReadAll().empty();
        unblock();

        EXPECT_TRUE(emptyWhileBlocked);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_THAT(reports[0], HasSubstr("all keys"));
        // The pending delete has to reach the file before this key does. In the other order
        // "fresh" would be wiped as well, and without the delete the 100 old keys would return on
        // reopening.
        store->SetInt("fresh", 1);
        EXPECT_EQ(reports.size(), 1u);
    }
    auto store = OpenOrFail(_file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->ReadAll().size(), 1u);
    EXPECT_EQ(store->GetInt("fresh"), 1);
}

// Both tests of the fixture run with both causes, which makes four. The pair type is spelled out
// so that the plain functions become WriteBlocker objects.
INSTANTIATE_TEST_SUITE_P(
    Causes, SqliteWriteFailureTest,
    testing::Values(std::pair<const char*, WriteBlocker>{"Locked", HoldWriteLock},
                    std::pair<const char*, WriteBlocker>{"FileSizeLimit", LimitFileSize}),
    [](const auto& test) { return std::string(test.param.first); });

}  // namespace
}  // namespace engine
