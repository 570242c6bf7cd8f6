#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/object/Cloneable.h"
#include "engine/services/AnalyticsParams.h"

class AnalyticsServices;

// Reports the game's progress events to AppMetrica. The kit holds events until its buffer
// is sent; this sender sends it right after "level_start", "level_complete" and "buy_bot",
// while "game_start" and "tutorial" wait for the next of those (or the kit's end). The kit
// is the scene's (AnalyticsServices). Called through MultyAnalyticController.
//
// The API key is configuration: the scene's apiKey, unless the environment variable
// PAWCLINIC_APPMETRICA_KEY is set to a non-empty value, which wins (so a build can be run
// against another AppMetrica application without editing the scene). The key is never
// logged in clear; the kit redacts it wherever it shows it.
class AppMetricaAnalytic final : public engine::Cloneable<AppMetricaAnalytic> {
public:
    // The environment variable that overrides apiKey.
    static constexpr const char* kApiKeyVariable = "PAWCLINIC_APPMETRICA_KEY";

    // Keeps the numbers, activates the kit with the key and reports "game_start". Without a
    // key the activation fails with an error in the log and the kit holds every event.
    // sessionNum: launches before this one, >= 0; daySinceReg: whole days since the first
    // launch, >= 0.
    void Init(int sessionNum, int daySinceReg);
    // "game_start": "count", "days_since_reg"; held.
    void GameStart();
    // "level_start": "level", "animal", "care", "days_since_reg"; sent at once. Restarts the
    // clock "time_spent" counts from.
    void LevelStart(int lvlNum, const std::string& animalType, const std::string& action);
    // "level_complete": "level", "animal", "care", "time_spent", "days_since_reg"; sent at
    // once.
    void LevelComplete(int lvlNum, const std::string& animalType, const std::string& action);
    // "tutorial": "tutorial_name", "tutorial_step", "days_since_reg"; held.
    void SendTutorialProgress(const std::string& tutorialName, int tutorialStep);
    // "buy_bot": "name", "level", "time_spent", "days_since_reg"; sent at once.
    void Buy(const std::string& name, int level);

    // The key Init activates with: the environment's, else apiKey.
    std::string ResolveApiKey() const;

    std::string apiKey;  // the AppMetrica application's API key, set in the scene; text

private:
    AnalyticsServices& Services() const;
    void Report(const std::string& name, engine::AnalyticsParams params, bool sendNow);

    int _sessionNum = 0;
    int _daySinceReg = 0;
    // UTC time of this sender's last "level_start"; none until the first.
    std::optional<std::chrono::system_clock::time_point> _lvlStartTime;
};
