#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/object/Cloneable.h"

namespace engine {
class AnalyticsParams;
}  // namespace engine

class AnalyticsServices;

// Reports the game's progress events to GameAnalytics as progression events, each written
// at once, with custom-field merging off. The kit is the scene's (AnalyticsServices).
// Called through MultyAnalyticController, which keeps the order between the services.
class GameAnalyticsEventSender final : public engine::Cloneable<GameAnalyticsEventSender> {
public:
    // Keeps the numbers, initialises the kit and reports "game_start". sessionNum: launches
    // before this one, >= 0; daySinceReg: whole days since the first launch, >= 0.
    void Init(int sessionNum, int daySinceReg);
    // "game_start" (Start): "count", "days_since_reg".
    void GameStart();
    // "level_start" (Start): "level", "animal", "care", "days_since_reg". Restarts the
    // clock "time_spent" counts from.
    void LevelStart(int lvlNum, const std::string& animalType, const std::string& action);
    // "level_complete" (Complete): "level", "animal", "care", "time_spent", "days_since_reg".
    void LevelComplete(int lvlNum, const std::string& animalType, const std::string& action);
    // "tutorial" (Complete): "tutorial_name", "tutorial_step", "days_since_reg".
    void SendTutorialProgress(const std::string& tutorialName, int tutorialStep);
    // "buy_bot" (Complete): "name", "level", "time_spent", "days_since_reg".
    void Buy(const std::string& name, int level);

private:
    AnalyticsServices& Services() const;
    void ReportStart(const std::string& name, const engine::AnalyticsParams& fields);
    void ReportComplete(const std::string& name, const engine::AnalyticsParams& fields);

    int _sessionNum = 0;
    int _daySinceReg = 0;
    // UTC time of this sender's last "level_start"; none until the first.
    std::optional<std::chrono::system_clock::time_point> _lvlStartTime;
};
