/*
 * Checks how the settings store treats SQLite's write-ahead journal when it is damaged, sound or
 * folded into the database. A helper copies the three files of a store that is still open, which
 * gives a save whose commits sit in the journal. A table of damages then drives one parameterized
 * test that expects opening, examining and read-only reading to reject the save without changing a
 * file. Two further tests cover reading an undamaged killed save and the points at which the
 * journal is folded in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Written as key0 to key11 with the values 0 to 1100, and expected back in the same number. It
// must stay below kCheckpointWrites, or the journal would be folded in and emptied before it is
// copied.
constexpr int kValues = 12;
// The fixed header at the start of a SQLite -wal file; the first frame follows it.
constexpr std::size_t kHeaderBytes = 32;
// A 24-byte frame header and one database page, 4120 bytes in all. Frame n starts at 32 + (n - 1)
// * 4120, so frame 2 starts at 4152. This holds only while the store uses 4096-byte pages.
constexpr std::size_t kFrameBytes = 24 + 4096;

// Appends to the file name itself, without a separator: prefs.sqlite with "-wal" gives
// prefs.sqlite-wal.
fs::path Sidecar(const fs::path& file, const char* suffix) {
    fs::path path = file;
    path += suffix;
    return path;
}

// The save as a game killed mid-play leaves it: the three files copied while the store still
// has them open, so the journal and its index hold commits the database does not.
void MakeKilledSave(const fs::path& folder) {
    // Declared before the store, so the store is closed before its folder is removed.
    test::TempDir live;
    auto opened = SqliteSettingsStore::Open(live / "prefs.sqlite");
    ASSERT_TRUE(opened) << opened.Error();
    for (int i = 0; i < kValues; ++i) {
        opened.Value()->SetInt("key" + std::to_string(i), i * 100);
    }
    fs::create_directories(folder);
    // The copy has to happen while the store is open. When the last connection closes, SQLite
    // normally folds the journal into the database and deletes it, and nothing would be left to
    // damage.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::copy_file(Sidecar(live / "prefs.sqlite", suffix),
                      Sidecar(folder / "prefs.sqlite", suffix));
    }
}

// XOR with a nonzero value changes the byte whatever it held, for example 0x00 to 0x5A, and leaves
// the file's size alone. An offset past the end fails the test instead of damaging nothing.
void FlipByte(const fs::path& file, std::size_t at) {
    std::string bytes = test::ReadBytes(file);
    ASSERT_LT(at, bytes.size());
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    test::WriteBytes(file, bytes);
}

// One way to damage a journal. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct JournalDamage {
    const char* name;
    std::function<void(const fs::path& wal)> apply;
    const char* says;  // part of the refusal
};

// GoogleTest finds this by the type's namespace and prints the name instead of the struct's raw
// bytes.
void PrintTo(const JournalDamage& damage, std::ostream* out) {
    *out << damage.name;
}

// FrameByteFlipped hits byte 32 + 4120 + 24 + 100 = 4276, inside the page of frame 2.
// TruncatedMidFrame keeps 5152 bytes, one frame and 1000 bytes of the next. TruncatedAtAFrame
// keeps 4152 bytes, a header and one whole frame that are sound in themselves, so only the index
// can tell that later frames are gone.
const JournalDamage kJournalDamages[] = {
    {"HeaderByteFlipped", [](const fs::path& wal) { FlipByte(wal, 9); }, "its header"},
    {"HeaderChecksumFlipped", [](const fs::path& wal) { FlipByte(wal, 27); }, "checksum"},
    {"FrameByteFlipped",
     [](const fs::path& wal) { FlipByte(wal, kHeaderBytes + kFrameBytes + 24 + 100); },
     "frame 2 fails its checksum"},
    {"LastFrameByteFlipped", [](const fs::path& wal) { FlipByte(wal, fs::file_size(wal) - 10); },
     "frame"},
    {"TruncatedMidFrame",
     [](const fs::path& wal) { fs::resize_file(wal, kHeaderBytes + kFrameBytes + 1000); },
     "its index"},
    {"TruncatedAtAFrame",
     [](const fs::path& wal) { fs::resize_file(wal, kHeaderBytes + kFrameBytes); }, "its index"},
    {"TruncatedIntoItsHeader", [](const fs::path& wal) { fs::resize_file(wal, 20); },
     "shorter than a journal header"},
    {"Deleted", [](const fs::path& wal) { fs::remove(wal); }, "is missing"},
    {"FramesWithoutTheirIndex",
     [](const fs::path& wal) {
         // Every frame's salt changed and the index gone: no frame belongs to the journal.
         for (std::uintmax_t at = kHeaderBytes + 8; at < fs::file_size(wal); at += kFrameBytes) {
             // The offsets are 40, 4160, 8280 and so on, 8 bytes into each frame header. Flipping
             // keeps the size, so the loop's bound does not move.
             FlipByte(wal, at);
         }
         fs::path shm = wal;
         // The extension of prefs.sqlite-wal starts at the dot and is ".sqlite-wal", so the new
         // one has to repeat ".sqlite".
         shm.replace_extension(".sqlite-shm");
         fs::remove(shm);
     },
     "not one of them would be read"},
    {"Garbage",
     [](const fs::path& wal) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 random(3);
         // Keeps the old length, so the content alone is wrong.
         std::string bytes(fs::file_size(wal), '\0');
         for (char& byte : bytes) {
             byte = static_cast<char>(random());
         }
         test::WriteBytes(wal, bytes);
     },
     "damaged"},
};

class WalJournalDamage : public ::testing::TestWithParam<JournalDamage> {
protected:
    test::TempDir dir;
    fs::path file = dir / "save" / "prefs.sqlite";
};

// Every way of losing the journal's commits is refused before SQLite could drop them, and
// neither the game nor a dump changes any of the three files.
TEST_P(WalJournalDamage, IsRefusedByOpenAndReadOnlyWithEveryFileUntouched) {
    MakeKilledSave(file.parent_path());
    // At least 32 + 3 * 4120 = 12392 bytes. With fewer frames, damage to frame 2 would also be
    // damage to the last one, and cutting after frame 1 might lose little or nothing.
    ASSERT_GE(fs::file_size(Sidecar(file, "-wal")), kHeaderBytes + 3 * kFrameBytes)
        << "the journal is expected to hold several frames";
    GetParam().apply(Sidecar(file, "-wal"));
    // Taken after the damage, since the damaged files are what must stay as they are.
    const auto before = test::Snapshot(file.parent_path());

    const auto opened = SqliteSettingsStore::Open(file);
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.Error(), HasSubstr(file.string()));
    // The journal's path begins with the database's path, so this is the stricter of the two
    // checks.
    EXPECT_THAT(opened.Error(), HasSubstr(Sidecar(file, "-wal").string()));
    EXPECT_THAT(opened.Error(), HasSubstr(GetParam().says));
    EXPECT_EQ(SqliteSettingsStore::Examine(file).verdict, SqliteSettingsStore::Verdict::Damaged);

    const auto read = SqliteSettingsStore::ReadOnly(file);
    EXPECT_FALSE(read);
    // Compared once after Open, Examine and ReadOnly, so it covers all three. In the Deleted case
    // it also shows that no new journal was created.
    EXPECT_EQ(test::Snapshot(file.parent_path()), before);
}

INSTANTIATE_TEST_SUITE_P(Journal, WalJournalDamage, ::testing::ValuesIn(kJournalDamages),
                         [](const ::testing::TestParamInfo<JournalDamage>& param) {
                             return std::string(param.param.name);
                         });

TEST(WalJournalTest, AKilledGamesSoundJournalReadsWholeAndReadOnlyChangesNothing) {
    test::TempDir dir;
    const fs::path file = dir / "save" / "prefs.sqlite";
    MakeKilledSave(file.parent_path());
    const auto before = test::Snapshot(file.parent_path());

    // Reading comes before Open, because the snapshot must be compared before a writable store may
    // touch the files.
    const auto read = SqliteSettingsStore::ReadOnly(file);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value().size(), static_cast<std::size_t>(kValues));
    EXPECT_EQ(test::Snapshot(file.parent_path()), before) << "a dump changes no file";

    const auto opened = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(opened) << opened.Error();
    // The last key written, 11 * 100.
    EXPECT_EQ(opened.Value()->GetInt("key11"), 1100);
}

// The database file alone holds what was written up to the latest checkpoint: a new save's
// table at once, then everything each kCheckpointWrites writes or Checkpoint() folds in.
TEST(WalJournalTest, CheckpointsFoldTheJournalIntoTheDatabase) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    auto opened = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(opened) << opened.Error();
    SqliteSettingsStore& store = *opened.Value();
    // Copies the database without its journal and reads that copy, so a value still waiting in the
    // journal is absent from the result. Each call works on a fresh copy and leaves the open store
    // alone.
    const auto databaseAlone = [&] {
        test::TempDir copy;
        fs::copy_file(file, copy / "prefs.sqlite");
        auto values = SqliteSettingsStore::ReadOnly(copy / "prefs.sqlite");
        EXPECT_TRUE(values) << values.Error();
        return values ? values.Value() : SqliteSettingsStore::Values{};
    };
    EXPECT_TRUE(databaseAlone().empty()) << "a new save's file is a save on its own";

    // The last of these writes is the one that triggers the fold, so the database alone must
    // already hold kCheckpointWrites - 1.
    for (int i = 0; i < SqliteSettingsStore::kCheckpointWrites; ++i) {
        store.SetInt("count", i);
    }
    EXPECT_EQ(fs::file_size(Sidecar(file, "-wal")), 0u) << "the journal was folded in and emptied";
    EXPECT_EQ(std::get<int>(databaseAlone().at("count").value),
              SqliteSettingsStore::kCheckpointWrites - 1);

    // A single write after the fold stays in the journal until Checkpoint() is called.
    store.SetString("name", "Rex");
    EXPECT_FALSE(databaseAlone().contains("name"));
    ASSERT_TRUE(store.Checkpoint());
    EXPECT_EQ(std::get<std::string>(databaseAlone().at("name").value), "Rex");
}

}  // namespace
}  // namespace engine
