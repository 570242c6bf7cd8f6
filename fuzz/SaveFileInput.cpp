/*
 * Runs one input through a full life of a save: write the file, open the store, then take the
 * refused or the accepted path. The accepted path uses two stores in turn, the first to read and
 * write, the second to prove that the write reached the disk. Both paths share one scratch folder,
 * which is emptied before and after each input so that nothing carries over. Expectations go
 * through FuzzCheck, so the first one broken ends the process.
 */
#include "fuzz/SaveFileInput.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/SqliteSettingsStore.h"
#include "fuzz/FuzzCheck.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWrittenKey = "fuzz.written";

// One folder per process, made on first use, reused by every input and removed at exit.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "pawclinic-fuzz-save-XXXXXX").string();
        FuzzCheck(mkdtemp(pattern.data()) != nullptr, "a scratch folder for the save");
        // mkdtemp replaces the X's inside pattern itself, so the folder's real name is known only
        // after the call.
        path = pattern;
    }
    ~ScratchFolder() {
        // The overload with an error code is used because a destructor must not throw.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

const fs::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

std::vector<char> ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void ClearFolder() {
    // SQLite keeps its side files beside the database under these suffixes; one left from an
    // earlier input could be taken as part of the next database. The empty suffix is the database
    // itself.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        fs::remove(Folder() / (std::string("prefs.sqlite") + suffix), ignored);
    }
}

// Every key read back through the typed getters, as the game's handlers read them.
void ReadEveryKey(const engine::SqliteSettingsStore& store) {
    for (const auto& [key, stored] : store.ReadAll()) {
        FuzzCheck(store.HasKey(key), "every listed key is there");
        std::visit(
            [&store, &name = key](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) {
                    // The fallback always differs from the stored value: 0 is read with fallback
                    // 1, and 5 with fallback 0. A getter that wrongly falls back therefore cannot
                    // pass.
                    FuzzCheck(store.GetInt(name, value == 0 ? 1 : 0) == value, "an int reads back");
                } else if constexpr (std::is_same_v<T, float>) {
                    const float read = store.GetFloat(name, 0.0f);
                    // NaN is unequal even to itself, so two NaNs are accepted as a match.
                    FuzzCheck(read == value || (read != read && value != value),
                              "a float reads back");
                } else {
                    FuzzCheck(store.GetString(name, "") == value, "a text reads back");
                }
            },
            stored.value);
    }
}

}  // namespace

void OpenSaveFileInput(std::span<const std::uint8_t> input) {
    ClearFolder();
    const fs::path file = Folder() / "prefs.sqlite";
    {
        // The block ends the stream's life, which closes the file before the store opens it.
        std::ofstream stream(file, std::ios::binary);
        stream.write(reinterpret_cast<const char*>(input.data()),
                     static_cast<std::streamsize>(input.size()));
        FuzzCheck(static_cast<bool>(stream), "the save file is written");
    }
    const std::vector<char> original(input.begin(), input.end());

    auto opened = engine::SqliteSettingsStore::Open(file);
    if (!opened) {
        FuzzCheck(!opened.Error().empty(), "a refusal says why");
        FuzzCheck(ReadBytes(file) == original, "a refused save is left exactly as it was");
        std::error_code error;
        FuzzCheck(!fs::exists(Folder() / "prefs.sqlite-wal", error),
                  "a refused save gets no journal");
        ClearFolder();
        return;
    }
    // Declared outside the block because the error handler holds a reference to it, and the store
    // with that handler is destroyed first.
    std::string failedWrite;
    {
        // Takes the store out of the result, so it is destroyed at the end of this block and the
        // second Open does not meet it still alive.
        std::unique_ptr<engine::SqliteSettingsStore> store = std::move(opened).Value();
        store->SetErrorHandler(
            [&failedWrite](const std::string& message) { failedWrite = message; });
        ReadEveryKey(*store);
        const auto before = store->ReadAll();
        store->SetString(kWrittenKey, "written");
        if (!before.empty()) {
            store->DeleteKey(before.begin()->first);
        }
        FuzzCheck(failedWrite.empty(), "a save that opened takes writes: " + failedWrite);
    }
    auto reopened = engine::SqliteSettingsStore::Open(file);
    FuzzCheck(static_cast<bool>(reopened),
              "a save that opened opens again after writes: " + reopened.Error());
    FuzzCheck(reopened.Value()->GetString(kWrittenKey, "") == "written",
              "the write is in the save when it opens again");
    ReadEveryKey(*reopened.Value());
    // The store goes before its files are removed.
    reopened.Value().reset();
    ClearFolder();
}

}  // namespace fuzzing
