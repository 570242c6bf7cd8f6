// The behaviour every SettingsStore backend shares, run against memory, SQLite, and SQLite
// read back from its file after every batch of writes.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

// A backend type gives the fixture two static members, Open and kReopens. This one ignores the
// folder because nothing of it lives in a file, and it keeps kReopens false so that Reload leaves
// the one store in place.
struct MemoryBackend {
    static std::unique_ptr<SettingsStore> Open(const test::TempDir&) {
        return std::make_unique<MemorySettingsStore>();
    }
    static constexpr bool kReopens = false;
};

struct SqliteBackend {
    static std::unique_ptr<SettingsStore> Open(const test::TempDir& dir) {
        auto opened = SqliteSettingsStore::Open(dir / "prefs.sqlite");
        EXPECT_TRUE(opened) << opened.Error();
        // EXPECT_TRUE lets the function go on after a failure, and the fixture dereferences its
        // store without a check, so a non-null store has to be returned even here.
        if (!opened) {
            return std::make_unique<MemorySettingsStore>();  // the failure is already reported
        }
        // Value() is called on an rvalue so that the unique_ptr can be moved out; it then converts
        // to a pointer to the base class.
        return std::move(opened).Value();
    }
    static constexpr bool kReopens = false;
};

// Closes and reopens the file before every check, so each case also proves what reached disk.
struct SqliteReopenedBackend : SqliteBackend {
    // This hides the inherited constant. Open is still SqliteBackend::Open, so both SQLite runs
    // differ only in what Reload does.
    static constexpr bool kReopens = true;
};

template <class Backend>
class SettingsStoreContract : public testing::Test {
protected:
    // The reference dies with the store that a reopening Reload destroys, so cases must call
    // Store() again after each Reload.
    SettingsStore& Store() { return *_store; }

    // Called between the writes of a case and its checks.
    void Reload() {
        if constexpr (Backend::kReopens) {
            // The old store has to be gone before the file is opened again. Assignment alone would
            // run Open first and have two stores on the same file for a moment.
            _store.reset();
            _store = Backend::Open(_dir);
        }
    }

private:
    // Declared before _store because members are initialised in this order and _store opens inside
    // the folder. Destruction runs the other way round, so the store is closed before its folder
    // is removed.
    test::TempDir _dir;
    std::unique_ptr<SettingsStore> _store = Backend::Open(_dir);
};

using Backends = testing::Types<MemoryBackend, SqliteBackend, SqliteReopenedBackend>;
// Turns each backend type into the suffix of its test names. is_same_v compares exact types, so
// SqliteReopenedBackend does not match SqliteBackend despite deriving from it and reaches the last
// branch.
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) {
        if constexpr (std::is_same_v<T, MemoryBackend>) {
            return "Memory";
        } else if constexpr (std::is_same_v<T, SqliteBackend>) {
            return "Sqlite";
        } else {
            return "SqliteReopened";
        }
    }
};
TYPED_TEST_SUITE(SettingsStoreContract, Backends, BackendNames);

TYPED_TEST(SettingsStoreContract, ReadsGiveWhatWasStored) {
    // The base class depends on the type parameter, so its members are only found through this->.
    SettingsStore& store = this->Store();
    store.SetInt("money", 1250);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    // Both floats are exact in binary, which is why the checks can use EXPECT_EQ without a
    // tolerance.
    store.SetFloat("volume", 0.75f);
    store.SetFloat("negative", -3.5f);
    store.SetString("avatar", "female");
    store.SetString("blank", "");
    store.SetString("unicode", "Ключ 🐾 ü");
    this->Reload();

    SettingsStore& reread = this->Store();
    EXPECT_EQ(reread.GetInt("money"), 1250);
    EXPECT_EQ(reread.GetInt("min"), INT_MIN);
    EXPECT_EQ(reread.GetInt("max"), INT_MAX);
    EXPECT_EQ(reread.GetFloat("volume"), 0.75f);
    EXPECT_EQ(reread.GetFloat("negative"), -3.5f);
    EXPECT_EQ(reread.GetString("avatar"), "female");
    // The default differs from the stored empty string, so a backend that treats blank as absent
    // would return "default" and fail.
    EXPECT_EQ(reread.GetString("blank", "default"), "");
    EXPECT_TRUE(reread.HasKey("blank"));
    EXPECT_EQ(reread.GetString("unicode"), "Ключ 🐾 ü");
}

TYPED_TEST(SettingsStoreContract, ReadWithAnotherTypeGivesTheDefault) {
    SettingsStore& store = this->Store();
    store.SetInt("int", 42);
    store.SetFloat("float", 42.0f);
    store.SetString("text", "42");  // text that looks like a number is still text
    this->Reload();

    SettingsStore& reread = this->Store();
    // The defaults differ from 42, so a backend that converts between types would show up as 42
    // instead of -1 or "none".
    EXPECT_EQ(reread.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(reread.GetString("int", "none"), "none");
    EXPECT_EQ(reread.GetInt("float", -1), -1);
    EXPECT_EQ(reread.GetString("float", "none"), "none");
    EXPECT_EQ(reread.GetInt("text", -1), -1);
    EXPECT_EQ(reread.GetFloat("text", -1.0f), -1.0f);
    // A mistyped read changes nothing.
    EXPECT_EQ(reread.GetInt("int"), 42);
    EXPECT_EQ(reread.ReadAll().size(), 3u);
}

TYPED_TEST(SettingsStoreContract, AbsentKeysGiveTheDefault) {
    // One stored key keeps the store from being empty, and its lower-case name is the counterpart
    // of the "Other" lookup below.
    this->Store().SetInt("other", 1);
    this->Reload();

    SettingsStore& store = this->Store();
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    // Repeated after the reads above, because handing out a default must not store it.
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_FALSE(store.HasKey("Other"));  // keys are case-sensitive
}

TYPED_TEST(SettingsStoreContract, OverwriteReplacesValueAndType) {
    SettingsStore& store = this->Store();
    // Three kinds of overwrite: the same type, int to text, and text to float. Six writes leave
    // three keys.
    store.SetInt("level", 1);
    store.SetInt("level", 2);
    store.SetInt("step", 3);
    store.SetString("step", "done");
    store.SetString("speed", "fast");
    store.SetFloat("speed", 1.5f);
    this->Reload();

    SettingsStore& reread = this->Store();
    EXPECT_EQ(reread.GetInt("level"), 2);
    // The earlier int 3 must be gone, not merely hidden behind the new text, so an int read falls
    // back to -1.
    EXPECT_EQ(reread.GetInt("step", -1), -1);
    EXPECT_EQ(reread.GetString("step"), "done");
    EXPECT_EQ(reread.GetString("speed", "none"), "none");
    EXPECT_EQ(reread.GetFloat("speed"), 1.5f);
    const auto all = reread.ReadAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at("step").Type(), StoredType::Text);
    EXPECT_EQ(all.at("speed").Type(), StoredType::Float);
}

TYPED_TEST(SettingsStoreContract, DeleteKeyRemovesOnlyThatKey) {
    SettingsStore& store = this->Store();
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");
    store.DeleteKey("b");
    // Deleting a key that does not exist must leave the others alone.
    store.DeleteKey("never-stored");
    this->Reload();

    SettingsStore& reread = this->Store();
    EXPECT_FALSE(reread.HasKey("b"));
    EXPECT_EQ(reread.GetFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(reread.GetInt("a"), 1);
    EXPECT_EQ(reread.GetString("c"), "3");

    // A deleted key can be stored again, with any type.
    reread.SetString("b", "back");
    this->Reload();
    EXPECT_EQ(this->Store().GetString("b"), "back");
}

TYPED_TEST(SettingsStoreContract, DeleteAllEmptiesTheStoreAndKeepsItUsable) {
    SettingsStore& store = this->Store();
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");
    store.DeleteAll();
    this->Reload();

    EXPECT_TRUE(this->Store().ReadAll().empty());
    EXPECT_FALSE(this->Store().HasKey("a"));

    this->Store().SetInt("a", 10);
    this->Reload();
    EXPECT_EQ(this->Store().GetInt("a"), 10);
    // A size of one also shows that "b" and "c" did not come back with the reload.
    EXPECT_EQ(this->Store().ReadAll().size(), 1u);
}

TYPED_TEST(SettingsStoreContract, HasKeyForEveryType) {
    SettingsStore& store = this->Store();
    // Zero and empty values are used on purpose: presence must not be judged by the value.
    store.SetInt("int", 0);
    store.SetFloat("float", 0.0f);
    store.SetString("text", "");
    this->Reload();

    for (const char* key : {"int", "float", "text"}) {
        EXPECT_TRUE(this->Store().HasKey(key)) << key;
    }
}

TYPED_TEST(SettingsStoreContract, ReadAllIsSortedByKeyWithTypes) {
    SettingsStore& store = this->Store();
    // Stored out of order so that sorting is visible. The order is by byte: 'M' (0x4D) comes
    // before 'a' (0x61), so "Mid" is first, whereas a case-insensitive order would put it after
    // "beta".
    store.SetString("zeta", "last");
    store.SetInt("alpha", 1);
    store.SetFloat("Mid", 0.5f);
    store.SetInt("beta", 2);
    this->Reload();

    const auto all = this->Store().ReadAll();
    std::vector<std::string> keys;
    for (const auto& [key, value] : all) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Mid", "alpha", "beta", "zeta"}));
    EXPECT_EQ(all.at("Mid").Type(), StoredType::Float);
    EXPECT_EQ(std::get<float>(all.at("Mid").value), 0.5f);
    EXPECT_EQ(all.at("alpha").Type(), StoredType::Int);
    EXPECT_EQ(std::get<int>(all.at("beta").value), 2);
    EXPECT_EQ(all.at("zeta").Type(), StoredType::Text);
    EXPECT_EQ(std::get<std::string>(all.at("zeta").value), "last");
}

}  // namespace
}  // namespace engine
