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
    std::error_code ec;
    if (!std::filesystem::is_directory(saveDir, ec)) {
        err << "pawclinic: the save directory " << saveDir.string()
            << (std::filesystem::exists(saveDir, ec) ? " is not a directory" : " does not exist")
            << "\n";
        return 1;
    }
    // Read from a copy: a dump changes no file of the save, sound or damaged. Values of the
    // wrong type are shown as they are: a dump is where one looks at them.
    const auto values = engine::SqliteSettingsStore::ReadOnly(saveDir / "prefs.sqlite");
    if (!values) {
        err << "pawclinic: " << values.Error() << "\n";
        return 1;
    }
    nlohmann::json dump = nlohmann::json::object();
    for (const auto& [key, value] : values.Value()) {
        dump[key] = ToJson(value);
    }
    // Stored texts are not guaranteed UTF-8; a dump must never fail on one.
    out << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace app
