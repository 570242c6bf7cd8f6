// What a stored value costs the game: setting an IntPlayerPrefsHandler writes through to
// the SQLite save (one committed transaction) and logs its "save value" line; reading it is a
// field read. The figures are per change of value.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"

namespace {

namespace fs = std::filesystem;
using Korvan::GameData::PPSave::IntPlayerPrefsHandler;
using Korvan::GameData::PPSave::PlayerPrefsRegistry;

void StoredValueWrite(benchmark::State& state) {
    std::string folder = (fs::temp_directory_path() / "pawclinic-prefs-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        auto store = engine::SqliteSettingsStore::Open(fs::path(folder) / "prefs.sqlite");
        if (!store) {
            state.SkipWithError(store.Error().c_str());
            return;
        }
        engine::Log log;  // no sinks: the line is formatted, not printed
        engine::Scene scene(engine::SceneSettings{.log = &log, .store = store.Value().get()});
        IntPlayerPrefsHandler money(scene.GetModule<PlayerPrefsRegistry>(), "MoneyCount", 0);
        int value = 0;
        for (auto _ : state) {
            money.Value(++value);
        }
        benchmark::DoNotOptimize(money.Value());
    }
    fs::remove_all(folder);
}

void StoredValueRead(benchmark::State& state) {
    engine::Scene scene;
    IntPlayerPrefsHandler money(scene.GetModule<PlayerPrefsRegistry>(), "MoneyCount", 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(money.Value());
    }
}

}  // namespace

BENCHMARK(StoredValueWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoredValueRead);
BENCHMARK_MAIN();
