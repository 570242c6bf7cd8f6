/*
 * Checks that opening a save directory makes its folders and takes an exclusive lock, and that a
 * save can be renamed aside under a dated mark. The lock belongs to the SaveDirectory object: it
 * travels with a move and ends with the object or its process, so the tests probe it by trying a
 * second Open on the same path. The move-aside tests keep one directory open throughout, fill it
 * with small files and compare the folder afterwards. The last test swaps environment variables to
 * check the default path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/SaveDirectory.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The folder's path follows directly after this text, so tests append _dir.string() to check that
// the refusal names the right folder.
constexpr const char* kRefusal = "another pawclinic is already running with the save directory ";

// Only the parent folder exists when a test starts. _dir is left uncreated, so a test can let Open
// make it or put something else there first.
class SaveDirectoryTest : public testing::Test {
protected:
    test::TempDir _temp;
    // Built from _temp, so it has to be declared after it.
    fs::path _dir = _temp / "save";
};

TEST_F(SaveDirectoryTest, OpenCreatesMissingFoldersAndNamesItsFiles) {
    const fs::path nested = _temp / "a" / "b" / "save";
    auto opened = SaveDirectory::Open(nested);
    ASSERT_TRUE(opened) << opened.Error();
    const SaveDirectory& dir = opened.Value();
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(dir.Path(), nested);
    EXPECT_EQ(dir.PrefsFile(), nested / "prefs.sqlite");
    EXPECT_EQ(dir.JournalFile(), nested / "analytics.jsonl");
    EXPECT_TRUE(fs::exists(nested / "pawclinic.lock"));
}

TEST_F(SaveDirectoryTest, RelativePathBecomesAbsolute) {
    const fs::path previous = fs::current_path();
    // The working directory belongs to the whole process. It is put back before the first
    // assertion, because a failing ASSERT returns at once and would leave later tests inside a
    // folder that is about to be deleted.
    fs::current_path(_temp.Path());
    auto opened = SaveDirectory::Open("relative-save");
    fs::current_path(previous);
    ASSERT_TRUE(opened) << opened.Error();
    // Path() is asked after the working directory was restored, so the absolute path must have
    // been fixed during Open.
    EXPECT_EQ(opened.Value().Path(), _temp / "relative-save");
}

TEST_F(SaveDirectoryTest, FileInTheWayIsReported) {
    // A plain file takes the place where the folder should go, so Open cannot create it and has to
    // name the path in its error.
    test::WriteBytes(_dir, "not a folder");
    const auto opened = SaveDirectory::Open(_dir);
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.Error(), HasSubstr(_dir.string()));
}

TEST_F(SaveDirectoryTest, SecondOpenInTheSameProcessIsRefused) {
    auto first = SaveDirectory::Open(_dir);
    ASSERT_TRUE(first) << first.Error();
    const auto second = SaveDirectory::Open(_dir);
    ASSERT_FALSE(second);
    EXPECT_THAT(second.Error(), HasSubstr(kRefusal + _dir.string()));
    // The refusal also tells who holds the lock. Here holder and caller are the same process, so
    // it is this test's own id.
    EXPECT_THAT(second.Error(), HasSubstr("(process " + std::to_string(getpid()) + ")"));
}

TEST_F(SaveDirectoryTest, OpenFromAnotherProcessIsRefused) {
    auto held = SaveDirectory::Open(_dir);
    ASSERT_TRUE(held) << held.Error();
    // The child reports through its return value, which Wait() hands back to the parent. It never
    // signals readiness, as the parent only needs the final code.
    test::ChildProcess child([&](const std::function<void()>&) {
        const auto opened = SaveDirectory::Open(_dir);
        if (opened) {
            return 1;
        }
        return opened.Error().find(kRefusal + _dir.string()) == std::string::npos ? 2 : 0;
    });
    EXPECT_EQ(child.Wait(), 0) << "1: the child got the lock, 2: the message did not name it";
}

TEST_F(SaveDirectoryTest, LockIsReleasedWhenTheObjectGoes) {
    // An optional lets the test end the holder's life at a chosen point with reset().
    std::optional<SaveDirectory> moved;
    {
        auto first = SaveDirectory::Open(_dir);
        ASSERT_TRUE(first) << first.Error();
        // Moving hands the lock over; destroying the moved-from object keeps it held.
        moved.emplace(std::move(first).Value());
    }
    // The moved-from object died at the end of the block above. A refusal here proves that its
    // destructor did not give up the lock it no longer owned.
    EXPECT_FALSE(SaveDirectory::Open(_dir));
    moved.reset();
    // The directory opened here is a temporary, so its own lock ends with the statement.
    EXPECT_TRUE(SaveDirectory::Open(_dir));
}

TEST_F(SaveDirectoryTest, MoveAssignmentReleasesTheLockItHeld) {
    const fs::path other = _temp / "other";
    auto target = SaveDirectory::Open(_dir);
    auto source = SaveDirectory::Open(other);
    ASSERT_TRUE(target && source);
    // The target holds _dir and the source holds other. Afterwards the target must hold other and
    // nobody _dir, which the two Opens below check from both sides.
    target.Value() = std::move(source).Value();
    EXPECT_EQ(target.Value().Path(), other);
    EXPECT_TRUE(SaveDirectory::Open(_dir));
    EXPECT_FALSE(SaveDirectory::Open(other));
}

TEST_F(SaveDirectoryTest, LockIsReleasedWhenTheHolderIsKilled) {
    test::ChildProcess child([&](const std::function<void()>& ready) {
        const auto opened = SaveDirectory::Open(_dir);
        if (!opened) {
            return 1;
        }
        ready();
        // The child has to stay here with the lock held until it is killed. Park must not return,
        // as the lambda has no value to give after it.
        test::ChildProcess::Park();
    });
    // Waiting for the signal settles the order. Without it the parent's Open could run first and
    // take the lock itself.
    ASSERT_TRUE(child.WaitReady());
    const auto whileHeld = SaveDirectory::Open(_dir);
    ASSERT_FALSE(whileHeld);
    EXPECT_THAT(whileHeld.Error(), HasSubstr(kRefusal));

    // A killed process runs no destructors, so the Open that follows succeeds only if the lock
    // ends with the process and the lock file left behind does not count as held.
    EXPECT_EQ(child.Kill(), 128 + SIGKILL);
    const auto afterKill = SaveDirectory::Open(_dir);
    EXPECT_TRUE(afterKill) << afterKill.Error();
}

// 2024-01-02 03:04:05 UTC.
const auto kResetTime = std::chrono::sys_days{std::chrono::year{2024} / 1 / 2} +
                        std::chrono::hours{3} + std::chrono::minutes{4} + std::chrono::seconds{5};
// The name a database gets when moved aside at kResetTime: 2024-01-02 03:04:05 in UTC becomes
// 20240102-030405.
constexpr const char* kBroken = "prefs.sqlite.broken-20240102-030405";

// Holds the directory open for the whole test, so pawclinic.lock is present in each snapshot. The
// derived part is destroyed before the base, so the lock goes before the temporary folder is
// removed.
class MoveSaveAsideTest : public SaveDirectoryTest {
protected:
    void SetUp() override {
        auto opened = SaveDirectory::Open(_dir);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use _save
        // without checking it.
        ASSERT_TRUE(opened) << opened.Error();
        _save.emplace(std::move(opened).Value());
    }
    // Writes each file with its own name as content, to find it again after the move.
    void Make(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            test::WriteBytes(_dir / name, name);
        }
    }
    std::optional<SaveDirectory> _save;
};

// The analytics journal goes with the save, under the same mark, so a fresh game does not
// append its events to the moved game's.
TEST_F(MoveSaveAsideTest, MovesTheDatabaseWithTheJournalFilesPresent) {
    // The cases share one folder and one open _save, so each round has to clear away what it
    // moved.
    const std::vector<std::vector<std::string>> cases = {
        {""},
        {"", "-wal"},
        {"", "-wal", "-shm"},
    };
    for (const std::vector<std::string>& suffixes : cases) {
        SCOPED_TRACE(testing::PrintToString(suffixes));
        std::vector<std::string> names;
        for (const std::string& suffix : suffixes) {
            names.push_back("prefs.sqlite" + suffix);
        }
        Make(names);
        test::WriteBytes(_dir / "analytics.jsonl", "journal");

        const auto moved = _save->MoveSaveAside(kResetTime);

        ASSERT_TRUE(moved) << moved.Error();
        EXPECT_EQ(moved.Value(), _dir / kBroken);
        // Cutting the 12 characters of "prefs.sqlite" off kBroken leaves
        // ".broken-20240102-030405", so the journal becomes
        // "analytics.jsonl.broken-20240102-030405".
        const std::string journalAside =
            "analytics.jsonl" + std::string(kBroken).substr(std::string("prefs.sqlite").size());
        // The whole folder is compared, so an original left in place fails as well as a missing
        // copy. The lock file's content is read back instead of predicted, since only its staying
        // there matters.
        std::map<std::string, test::Entry> expected = {
            {journalAside, {false, "journal"}},
            {"pawclinic.lock", {false, test::ReadBytes(_dir / "pawclinic.lock")}}};
        for (const std::string& suffix : suffixes) {
            expected[kBroken + suffix] = {false, "prefs.sqlite" + suffix};
        }
        EXPECT_EQ(test::Snapshot(_dir), expected);
        // Without this cleanup the next case would find the name taken and get a numbered one
        // instead.
        for (const std::string& suffix : suffixes) {
            fs::remove(_dir / (kBroken + suffix));
        }
        fs::remove(_dir / journalAside);
    }
}

// An analytics journal alone does not count as a save. The call succeeds, returns an empty path
// and leaves the journal where it is.
TEST_F(MoveSaveAsideTest, WithoutASaveSucceedsAndChangesNothing) {
    Make({"analytics.jsonl"});
    const auto before = test::Snapshot(_dir);
    const auto moved = _save->MoveSaveAside(kResetTime);
    ASSERT_TRUE(moved) << moved.Error();
    EXPECT_TRUE(moved.Value().empty());
    EXPECT_EQ(test::Snapshot(_dir), before);
}

TEST_F(MoveSaveAsideTest, TakenNamesGetANumber) {
    const std::string b = kBroken;
    // An older move aside in the same second, one that left only a journal, and a later one.
    Make({b, b + "-1-wal", b + "-2"});
    Make({"prefs.sqlite", "prefs.sqlite-shm"});

    const auto moved = _save->MoveSaveAside(kResetTime);

    ASSERT_TRUE(moved) << moved.Error();
    // The plain name is taken by an older database, -1 by a lone -wal and -2 by another database,
    // so -3 is the first number free for the whole set. The number comes before the sidecar's
    // suffix, as in "-3-shm".
    EXPECT_EQ(moved.Value(), _dir / (b + "-3"));
    EXPECT_EQ(test::ReadBytes(_dir / (b + "-3")), "prefs.sqlite");
    EXPECT_EQ(test::ReadBytes(_dir / (b + "-3-shm")), "prefs.sqlite-shm");
    // Nothing that was there is overwritten.
    EXPECT_EQ(test::ReadBytes(_dir / b), b);
    EXPECT_EQ(test::ReadBytes(_dir / (b + "-1-wal")), b + "-1-wal");
    EXPECT_EQ(test::ReadBytes(_dir / (b + "-2")), b + "-2");
}

TEST_F(MoveSaveAsideTest, JournalWithoutDatabaseIsMovedToo) {
    Make({"prefs.sqlite-wal"});
    const auto moved = _save->MoveSaveAside(kResetTime);
    ASSERT_TRUE(moved) << moved.Error();
    // The returned path names the moved database. There was none, so it is empty even though the
    // -wal file did move.
    EXPECT_TRUE(moved.Value().empty());
    EXPECT_FALSE(fs::exists(_dir / "prefs.sqlite-wal"));
    EXPECT_EQ(test::ReadBytes(_dir / (std::string(kBroken) + "-wal")), "prefs.sqlite-wal");
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // A null value means unset. The old value is copied into a string first, because setenv may
    // invalidate the pointer getenv returned.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Restores by what was found: a variable that was unset is removed again, not set to an empty
    // value.
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

// An absolute XDG_DATA_HOME wins. An unset or relative one is passed over for .local/share under
// HOME, so "relative/data" with "/home/vet" gives "/home/vet/.local/share/pawclinic".
TEST(SaveDirectoryDefaultPath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/vet", "/data/xdg/pawclinic"},
        {nullptr, "/home/vet", "/home/vet/.local/share/pawclinic"},
        {"", "/home/vet", "/home/vet/.local/share/pawclinic"},
        {"relative/data", "/home/vet", "/home/vet/.local/share/pawclinic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // Both variables return to their old values at the end of each round, so no case sees the
        // one before.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(SaveDirectory::DefaultPath(), c.expected);
    }
}

}  // namespace
}  // namespace engine
