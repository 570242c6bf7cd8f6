/*
 * Registers the analytics components under the names scene data uses for them. Add ties a type to
 * its name, and Settings ties each setting's name to the member it fills. The strings are separate
 * from the C++ identifiers, so renaming a class or member must leave them unchanged for existing
 * scenes to match.
 */
#include "game/data/AnalyticsTypes.h"

#include "game/base/gamedata/BoolPlayerPrefsHandler.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/ValueReader.h"
#include "game/services/analytics/AdjustEventSender.h"
#include "game/services/analytics/AnalyticsTimerService.h"
#include "game/services/analytics/AppMetricaAnalytic.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/services/analytics/GameAnalyticsEventSender.h"
#include "game/services/analytics/MultyAnalyticController.h"

namespace Game::SceneData {

void RegisterAnalyticsTypes(ComponentRegistry& registry) {
    registry.Add<MultyAnalyticController>("MultyAnalyticController")
        .Settings({
            Field("gameAnalyticSender", &MultyAnalyticController::gameAnalyticSender),
            Field("appMetricaAnalytic", &MultyAnalyticController::appMetricaAnalytic),
        });
    registry.Add<AppMetricaAnalytic>("AppMetricaAnalytic")
        .Settings({Field("apiKey", &AppMetricaAnalytic::apiKey)});
    // This type and the three after it are registered without a settings table.
    registry.Add<GameAnalyticsEventSender>("GameAnalyticsEventSender");
    registry.Add<FacebookManager>("FacebookManager");
    registry.Add<Korvan::Analytics::AnalyticsTimerService>("AnalyticsTimerService");
    registry.Add<Korvan::Analytics::AdjustEventSender>("AdjustEventSender");
}

}  // namespace Game::SceneData
