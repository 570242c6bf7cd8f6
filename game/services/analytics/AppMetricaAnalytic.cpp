/*
 * Turns calls about game progress into named AppMetrica events with their fields. Init stores the
 * two numbers, activates the kit and reports the first event; the other event methods build their
 * field lists and pass them to Report, whose last argument decides whether the kit's buffer is
 * sent right away. LevelStart also stores the time from which LevelComplete and Buy work out
 * "time_spent".
 */
#include "game/services/analytics/AppMetricaAnalytic.h"

#include <fmt/format.h>

#include <cstdlib>
#include <utility>

#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "engine/services/AppMetricaConfig.h"
#include "engine/services/AppMetricaKit.h"
#include "game/services/analytics/AnalyticsServices.h"

void AppMetricaAnalytic::Init(int sessionNum, int daySinceReg) {
    // Both numbers are stored before GameStart, which reads them; events reported without Init
    // would carry 0 days.
    _sessionNum = sessionNum;
    _daySinceReg = daySinceReg;
    engine::AppMetricaConfig config;
    config.apiKey = ResolveApiKey();
    // A failed activation is logged but does not return, so "game_start" is still handed to the
    // kit.
    if (engine::Status activated = Services().GetAppMetrica().Activate(config); !activated) {
        // The kit's message names the cause, never the key itself.
        GetScene().GetLog().Error(fmt::format("AppMetrica: {}", activated.Error()));
    }
    GameStart();
}

void AppMetricaAnalytic::GameStart() {
    Report("game_start", {{"count", _sessionNum}, {"days_since_reg", _daySinceReg}}, false);
}

void AppMetricaAnalytic::LevelStart(int lvlNum, const std::string& animalType,
                                    const std::string& action) {
    // LevelComplete does not clear this time, so a purchase after a finished level still counts
    // from that level's start: start at 12:00:00 and buy at 12:01:30 gives 90.
    _lvlStartTime = Services().UtcNow();
    Report("level_start",
           {{"level", lvlNum},
            {"animal", animalType},
            {"care", action},
            {"days_since_reg", _daySinceReg}},
           true);
}

void AppMetricaAnalytic::LevelComplete(int lvlNum, const std::string& animalType,
                                       const std::string& action) {
    Report("level_complete",
           {{"level", lvlNum},
            {"animal", animalType},
            {"care", action},
            {"time_spent", Services().SecondsSince(_lvlStartTime)},
            {"days_since_reg", _daySinceReg}},
           true);
}

void AppMetricaAnalytic::SendTutorialProgress(const std::string& tutorialName, int tutorialStep) {
    Report("tutorial",
           {{"tutorial_name", tutorialName},
            {"tutorial_step", tutorialStep},
            {"days_since_reg", _daySinceReg}},
           false);
}

void AppMetricaAnalytic::Buy(const std::string& name, int level) {
    // Before any "level_start" this run there is no start time; SecondsSince reports 0.
    Report("buy_bot",
           {{"name", name},
            {"level", level},
            {"time_spent", Services().SecondsSince(_lvlStartTime)},
            {"days_since_reg", _daySinceReg}},
           true);
}

std::string AppMetricaAnalytic::ResolveApiKey() const {
    // An empty variable counts as unset: exporting it empty is how a shell clears it.
    if (const char* fromEnvironment = std::getenv(kApiKeyVariable);
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        // The text is copied into the returned string, so the caller does not depend on the
        // environment's own storage.
        return fromEnvironment;
    }
    return apiKey;
}

AnalyticsServices& AppMetricaAnalytic::Services() const {
    return GetScene().GetModule<AnalyticsServices>();
}

void AppMetricaAnalytic::Report(const std::string& name, engine::AnalyticsParams params,
                                bool sendNow) {
    engine::AppMetricaKit& kit = Services().GetAppMetrica();
    // The event goes into the buffer before the send below, so it leaves together with those held
    // earlier, such as "game_start".
    kit.ReportEvent(name, std::move(params));
    if (sendNow) {
        kit.SendEventsBuffer();
    }
}
