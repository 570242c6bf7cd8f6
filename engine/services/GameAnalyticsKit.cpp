/*
 * Writes progression events to the journal as they are reported, without buffering.
 * AddProgressionEvent builds the final parameter list from the event's fields and, on request, the
 * stored global ones, then adds the status text and the scene's time. The initialised flag only
 * affects warnings and keeps the initialize line from being repeated; it holds no event back.
 */
#include "engine/services/GameAnalyticsKit.h"

#include <fmt/format.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "engine/services/AnalyticsJournal.h"

namespace engine {
namespace {

constexpr const char* kGameAnalyticsKit = "GameAnalytics";

}  // namespace

GameAnalyticsKit::GameAnalyticsKit(AnalyticsJournal& journal, Scene& scene)
    : _journal(journal), _scene(scene) {}

void GameAnalyticsKit::Initialize() {
    if (_initialized) {
        _scene.GetLog().Warning("GameAnalytics: Initialize called again; nothing changes");
        return;
    }
    // Set before the write and kept if that fails, so a lost initialize line is not tried again by
    // a later call.
    _initialized = true;
    const AnalyticsRecord record{
        kGameAnalyticsKit, "initialize", std::nullopt, {}, _scene.GetTime().time};
    if (Status written = _journal.Append(record); !written) {
        _scene.GetLog().Error(fmt::format("GameAnalytics: {}", written.Error()));
    }
}

void GameAnalyticsKit::AddProgressionEvent(ProgressionStatus status, std::string_view progression,
                                           const AnalyticsParams& fields, bool mergeFields) {
    if (!_initialized) {
        _scene.GetLog().Warning(fmt::format(
            "GameAnalytics: progression '{}' reported before Initialize; written anyway",
            progression));
    }
    // A copy, since the caller's fields are const and merging adds to the list.
    AnalyticsParams params = fields;
    if (mergeFields) {
        for (const auto& [key, value] : _globalFields) {
            // Set would overwrite a key already there, so the check is what lets the event win.
            // Fields level=7 with globals level=1, animal=dog give level=7, animal=dog.
            if (params.Find(key) == nullptr) {
                params.Set(key, value);
            }
        }
    }
    const AnalyticsRecord record{kGameAnalyticsKit, std::string(progression),
                                 std::string(StatusName(status)), std::move(params),
                                 _scene.GetTime().time};
    if (Status written = _journal.Append(record); !written) {
        _scene.GetLog().Error(
            fmt::format("GameAnalytics: {}; progression '{}' lost", written.Error(), progression));
    }
}

std::string_view GameAnalyticsKit::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
    }
    // Reached only by a value outside the listed cases. A new status needs its own case, or it
    // would be journaled as "Start".
    return "Start";
}

}  // namespace engine
