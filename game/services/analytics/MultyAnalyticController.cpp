/*
 * Passes each progress call on to the GameAnalytics sender and then to the AppMetrica sender,
 * skipping one that is not set. Init makes this controller the current InstObj and initialises
 * both senders, so it has to run before the other calls for their events to carry the right day
 * count. OnDestroy and the destructor both withdraw InstObj through ReleaseInstObj.
 */
#include "game/services/analytics/MultyAnalyticController.h"

#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Scene.h"
#include "game/services/analytics/AppMetricaAnalytic.h"
#include "game/services/analytics/GameAnalyticsEventSender.h"

MultyAnalyticController::~MultyAnalyticController() {
    // OnDestroy has normally done this; a controller that never joined a scene has not.
    ReleaseInstObj();
}

void MultyAnalyticController::Init(int sessionNumber, int dayAfterReg) {
    // A later Init on another controller takes InstObj over. It is set before the senders are
    // checked, so it is valid even when both are missing.
    InstObj = this;
    // A sender left unset in the scene is skipped (every forward checks), so a scene fault
    // costs that service's events, not the game.
    if (gameAnalyticSender == nullptr) {
        GetScene().GetLog().Error(
            "MultyAnalyticController: gameAnalyticSender is not set; GameAnalytics gets no events");
    } else {
        gameAnalyticSender->Init(sessionNumber, dayAfterReg);
    }
    if (appMetricaAnalytic == nullptr) {
        GetScene().GetLog().Error(
            "MultyAnalyticController: appMetricaAnalytic is not set; AppMetrica gets no events");
    } else {
        appMetricaAnalytic->Init(sessionNumber, dayAfterReg);
    }
}

void MultyAnalyticController::StageStart(int levelNumber, const std::string& animalType,
                                         const std::string& action) {
    // The two checks are independent, so a missing GameAnalytics sender does not keep the event
    // from AppMetrica. The same order and checks hold in the other forwarding methods.
    if (gameAnalyticSender != nullptr) {
        gameAnalyticSender->LevelStart(levelNumber, animalType, action);
    }
    if (appMetricaAnalytic != nullptr) {
        appMetricaAnalytic->LevelStart(levelNumber, animalType, action);
    }
}

void MultyAnalyticController::StageFinish(int levelNumber, const std::string& animalType,
                                          const std::string& action) {
    if (gameAnalyticSender != nullptr) {
        gameAnalyticSender->LevelComplete(levelNumber, animalType, action);
    }
    if (appMetricaAnalytic != nullptr) {
        appMetricaAnalytic->LevelComplete(levelNumber, animalType, action);
    }
}

void MultyAnalyticController::SendTutorialProgress(const std::string& tutorialName,
                                                   int tutorialStep) {
    if (gameAnalyticSender != nullptr) {
        gameAnalyticSender->SendTutorialProgress(tutorialName, tutorialStep);
    }
    if (appMetricaAnalytic != nullptr) {
        appMetricaAnalytic->SendTutorialProgress(tutorialName, tutorialStep);
    }
}

// The assistant's type becomes the "name" field of the "buy_bot" event in both services.
void MultyAnalyticController::BuyAssistant(const std::string& assistantType, int level) {
    if (gameAnalyticSender != nullptr) {
        gameAnalyticSender->Buy(assistantType, level);
    }
    if (appMetricaAnalytic != nullptr) {
        appMetricaAnalytic->Buy(assistantType, level);
    }
}

void MultyAnalyticController::RemapReferences(const engine::CloneMap& map) {
    // A sender reference added to this class needs its own Remap line here too.
    map.Remap(gameAnalyticSender);
    map.Remap(appMetricaAnalytic);
}

void MultyAnalyticController::OnDestroy() {
    ReleaseInstObj();
}

void MultyAnalyticController::ReleaseInstObj() {
    // Only the current holder clears the pointer: if A and then B ran Init, destroying A leaves
    // InstObj at B. The check also makes the second call, from the destructor after OnDestroy,
    // harmless.
    if (InstObj == this) {
        InstObj = nullptr;
    }
}
