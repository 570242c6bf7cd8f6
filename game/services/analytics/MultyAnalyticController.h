#pragma once

#include <string>

#include "engine/object/Cloneable.h"

namespace engine {
class CloneMap;
}  // namespace engine

class AppMetricaAnalytic;
class GameAnalyticsEventSender;

// The one door game code reports progress through: every operation forwards the same event
// to GameAnalytics first and AppMetrica second, through one sender component per service.
//
// Game code calls it without a reference, as MultyAnalyticController::InstObj->StageStart(...).
// InstObj is null until the start-up sequence calls Init, and is cleared again when that
// instance goes, so it never points at a destroyed component. Nothing in the game reports
// before start-up has run.
class MultyAnalyticController final : public engine::Cloneable<MultyAnalyticController> {
public:
    // The instance game code calls; set by Init, null before it and after its instance is
    // destroyed.
    static inline MultyAnalyticController* InstObj = nullptr;

    MultyAnalyticController() = default;
    // A copy has the same senders but is not InstObj until its own Init.
    MultyAnalyticController(const MultyAnalyticController&) = default;
    ~MultyAnalyticController() override;

    // Once per launch, from the start-up sequence: becomes InstObj, then initialises the
    // GameAnalytics sender and the AppMetrica sender in that order, each of which reports
    // "game_start". sessionNumber: launches before this one, >= 0 (0 on a first launch);
    // dayAfterReg: whole days since the first launch, >= 0.
    void Init(int sessionNumber, int dayAfterReg);

    // "level_start": a pet taken over by the player at reception, or a visitor paying.
    // levelNumber: the stored count of served pets, >= 0; animalType: "cat" or "dog";
    // action: the care, "washing" or "healing".
    void StageStart(int levelNumber, const std::string& animalType, const std::string& action);
    // "level_complete": a pet served by the player has finished its procedures. Arguments as
    // for StageStart.
    void StageFinish(int levelNumber, const std::string& animalType, const std::string& action);
    // "tutorial": after each completed step. tutorialStep: steps completed so far, counting
    // this one, >= 1.
    void SendTutorialProgress(const std::string& tutorialName, int tutorialStep);
    // "buy_bot": after each bot purchase. assistantType: "payment_bot" or "assistant_bot";
    // level: the bot's new stored level, >= 0.
    void BuyAssistant(const std::string& assistantType, int level);

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Set in the scene; one left null is skipped, with an error in the log at Init.
    GameAnalyticsEventSender* gameAnalyticSender = nullptr;
    AppMetricaAnalytic* appMetricaAnalytic = nullptr;

private:
    void ReleaseInstObj();
};
