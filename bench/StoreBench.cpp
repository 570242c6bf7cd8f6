// What one settings write and read cost on each backend. The SQLite file lives in a fresh
// temporary folder per run, so the figures include a real journal append per write.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

// The store under test, with the folder it lives in (none for memory).
struct Bench {
    fs::path folder;
    std::unique_ptr<engine::SettingsStore> store;

    ~Bench() {
        store.reset();
        if (!folder.empty()) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }
};

std::unique_ptr<Bench> OpenSqlite(benchmark::State& state) {
    auto bench = std::make_unique<Bench>();
    std::string folder = (fs::temp_directory_path() / "pawclinic-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return bench;
    }
    bench->folder = folder;
    auto opened = engine::SqliteSettingsStore::Open(bench->folder / "prefs.sqlite");
    if (!opened) {
        state.SkipWithError(opened.Error().c_str());
        return bench;
    }
    bench->store = std::move(opened).Value();
    return bench;
}

std::unique_ptr<Bench> OpenMemory(benchmark::State&) {
    auto bench = std::make_unique<Bench>();
    bench->store = std::make_unique<engine::MemorySettingsStore>();
    return bench;
}

// The game saves a handful of counters over and over (money, progress), so the writes cycle
// over a few keys that already have rows.
template <std::unique_ptr<Bench> (*Open)(benchmark::State&)>
void SetInt(benchmark::State& state) {
    const auto bench = Open(state);
    if (!bench->store) {
        return;
    }
    const std::string keys[] = {"money", "pets_served", "tutorial_step", "area_3"};
    int value = 0;
    for (auto _ : state) {
        bench->store->SetInt(keys[value & 3], value);
        ++value;
    }
}

template <std::unique_ptr<Bench> (*Open)(benchmark::State&)>
void GetInt(benchmark::State& state) {
    const auto bench = Open(state);
    if (!bench->store) {
        return;
    }
    for (int i = 0; i < 200; ++i) {
        bench->store->SetInt("key_" + std::to_string(i), i);
    }
    const std::string key = "key_117";
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench->store->GetInt(key));
    }
}

BENCHMARK(SetInt<OpenSqlite>)->Name("SetInt/Sqlite");
BENCHMARK(SetInt<OpenMemory>)->Name("SetInt/Memory");
BENCHMARK(GetInt<OpenSqlite>)->Name("GetInt/Sqlite");
BENCHMARK(GetInt<OpenMemory>)->Name("GetInt/Memory");

}  // namespace

BENCHMARK_MAIN();
