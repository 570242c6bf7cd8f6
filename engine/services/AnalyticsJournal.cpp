#include "engine/services/AnalyticsJournal.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "engine/services/FileAnalyticsJournal.h"

namespace engine {

Result<std::unique_ptr<AnalyticsJournal>> AnalyticsJournal::Open(
    const std::filesystem::path& path) {
    auto file = FileAnalyticsJournal::Open(path);
    if (!file) {
        return Result<std::unique_ptr<AnalyticsJournal>>::Fail(file.Error());
    }
    return Result<std::unique_ptr<AnalyticsJournal>>::Ok(std::move(file).Value());
}

Status AnalyticsJournal::Append(const AnalyticsRecord& record) {
    return WriteLine(FormatLine(record));
}

std::string AnalyticsJournal::FormatLine(const AnalyticsRecord& record) {
    // ordered_json keeps the fields in the order written here, so lines read the same way.
    nlohmann::ordered_json line;
    line["kit"] = record.kit;
    line["event"] = record.event;
    if (record.status) {
        line["status"] = *record.status;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& [key, value] : record.params) {
        // An init-capture: clang 14 cannot capture a structured binding by name.
        params.push_back(std::visit(
            [&name = key](const auto& v) {
                return nlohmann::ordered_json::array({name, v});
            },
            value));
    }
    line["params"] = std::move(params);
    line["time"] = record.time;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
