/*
 * Ties the analytics components to the type names and setting names that scene data uses for them.
 */
#include "game/scene/AnalyticsTypes.h"

#include "game/analytics/AdjustEventSender.h"
#include "game/analytics/AnalyticsTimerService.h"
#include "game/analytics/AppMetricaAnalytic.h"
#include "game/analytics/FacebookManager.h"
#include "game/analytics/GameAnalyticsEventSender.h"
#include "game/analytics/MultyAnalyticController.h"
#include "game/gamedata/BoolPlayerPrefsHandler.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"
#include "game/scene/ComponentRegistry.h"
#include "game/scene/ValueReader.h"

namespace Game::SceneData {

void RegisterAnalyticsTypes(ComponentRegistry& registry) {
    // The strings are the names scene data must match, while the member pointers say where each
    // value goes; renaming a member leaves the data valid, renaming a string does not.
    registry.Add<MultyAnalyticController>("MultyAnalyticController")
        .Settings({
            Field("gameAnalyticSender", &MultyAnalyticController::gameAnalyticSender),
            Field("appMetricaAnalytic", &MultyAnalyticController::appMetricaAnalytic),
        });
    registry.Add<AppMetricaAnalytic>("AppMetricaAnalytic")
        .Settings({Field("apiKey", &AppMetricaAnalytic::apiKey)});
    // These four are registered by name alone, with no settings to read from the scene.
    registry.Add<GameAnalyticsEventSender>("GameAnalyticsEventSender");
    registry.Add<FacebookManager>("FacebookManager");
    registry.Add<Korvan::Analytics::AnalyticsTimerService>("AnalyticsTimerService");
    registry.Add<Korvan::Analytics::AdjustEventSender>("AdjustEventSender");
}

}  // namespace Game::SceneData
