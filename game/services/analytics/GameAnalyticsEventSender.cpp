/*
 * Turns calls about game progress into GameAnalytics progression events. Each event method builds
 * its fields and goes through ReportStart or ReportComplete, which differ only in the status they
 * give the kit. Init has to come first: it stores the day count the later events carry and
 * initialises the kit before the first event. LevelStart stores the time that LevelComplete and
 * Buy measure from.
 */
#include "game/services/analytics/GameAnalyticsEventSender.h"

#include "engine/object/Scene.h"
#include "engine/services/AnalyticsParams.h"
#include "engine/services/GameAnalyticsKit.h"
#include "game/services/analytics/AnalyticsServices.h"

namespace {

using Progression = engine::GameAnalyticsKit::ProgressionStatus;

}  // namespace

void GameAnalyticsEventSender::Init(int sessionNum, int daySinceReg) {
    _sessionNum = sessionNum;
    _daySinceReg = daySinceReg;
    // The kit is initialised before GameStart, which already adds an event to it.
    Services().GetGameAnalytics().Initialize();
    GameStart();
}

void GameAnalyticsEventSender::GameStart() {
    ReportStart("game_start", {{"count", _sessionNum}, {"days_since_reg", _daySinceReg}});
}

void GameAnalyticsEventSender::LevelStart(int lvlNum, const std::string& animalType,
                                          const std::string& action) {
    // This sender reads the clock for itself, apart from AppMetricaAnalytic, so the two services
    // can differ by a second in "time_spent" for the same level.
    _lvlStartTime = Services().UtcNow();
    ReportStart("level_start", {{"level", lvlNum},
                                {"animal", animalType},
                                {"care", action},
                                {"days_since_reg", _daySinceReg}});
}

void GameAnalyticsEventSender::LevelComplete(int lvlNum, const std::string& animalType,
                                             const std::string& action) {
    // The start time is only read here, so a second call without a new LevelStart measures from
    // the same start; 61.9 seconds is reported as 61.
    ReportComplete("level_complete", {{"level", lvlNum},
                                      {"animal", animalType},
                                      {"care", action},
                                      {"time_spent", Services().SecondsSince(_lvlStartTime)},
                                      {"days_since_reg", _daySinceReg}});
}

void GameAnalyticsEventSender::SendTutorialProgress(const std::string& tutorialName,
                                                    int tutorialStep) {
    // Each tutorial step is a Complete event of its own, with no Start event before it.
    ReportComplete("tutorial", {{"tutorial_name", tutorialName},
                                {"tutorial_step", tutorialStep},
                                {"days_since_reg", _daySinceReg}});
}

void GameAnalyticsEventSender::Buy(const std::string& name, int level) {
    // Before any "level_start" this run there is no start time; SecondsSince reports 0.
    ReportComplete("buy_bot", {{"name", name},
                               {"level", level},
                               {"time_spent", Services().SecondsSince(_lvlStartTime)},
                               {"days_since_reg", _daySinceReg}});
}

AnalyticsServices& GameAnalyticsEventSender::Services() const {
    // The module is looked up on each call, so this component keeps no reference that could
    // outlive it.
    return GetScene().GetModule<AnalyticsServices>();
}

void GameAnalyticsEventSender::ReportStart(const std::string& name,
                                           const engine::AnalyticsParams& fields) {
    Services().GetGameAnalytics().AddProgressionEvent(Progression::Start, name, fields, false);
}

void GameAnalyticsEventSender::ReportComplete(const std::string& name,
                                              const engine::AnalyticsParams& fields) {
    Services().GetGameAnalytics().AddProgressionEvent(Progression::Complete, name, fields, false);
}
