#include "app/session/PrefsDump.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/store/SaveDirectory.h"
#include "engine/store/SqliteSettingsStore.h"

namespace app {
namespace {

nlohmann::json ToJson(const engine::StoredValue& stored) {
    switch (stored.Type()) {
        case engine::StoredType::Int:
            return {{"type", "int"}, {"value", std::get<int>(stored.value)}};
        case engine::StoredType::Float:
            return {{"type", "float"}, {"value", std::get<float>(stored.value)}};
        case engine::StoredType::Text:
            return {{"type", "text"}, {"value", std::get<std::string>(stored.value)}};
    }
    return {};
}

}  // namespace

int DumpPrefs(const std::filesystem::path& saveDir, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = saveDir / "prefs.sqlite";
    nlohmann::json dump = nlohmann::json::object();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        auto store = engine::SqliteSettingsStore::Open(file);
        if (!store) {
            err << "pawclinic: " << store.Error() << "\n";
            return 1;
        }
        for (const auto& [key, value] : store.Value()->ReadAll()) {
            dump[key] = ToJson(value);
        }
    }
    // Stored texts are not guaranteed UTF-8; a dump must never fail on one.
    out << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace app
