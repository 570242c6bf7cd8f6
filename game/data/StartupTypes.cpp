#include "game/data/StartupTypes.h"

#include "game/clinic/player/PlayerController.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/ValueReader.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/startup/GameManager.h"
#include "game/flow/tutorial/TutorialController.h"
#include "game/services/analytics/AdjustEventSender.h"
#include "game/services/analytics/AnalyticsTimerService.h"
#include "game/services/analytics/MultyAnalyticController.h"
#include "game/services/cameras/VirtualCameraController.h"
#include "game/services/messages/ScreenMessageController.h"

namespace Game::SceneData {

void RegisterStartupTypes(ComponentRegistry& registry) {
    // The start-up asserts on the first missing reference when the scene starts; the file
    // is told of them all at once, before anything runs.
    using G = GameManager;
    registry.Add<G>("GameManager")
        .Settings({
            Field("zoneController", &G::zoneController).Required(),
            Field("visitorQueueController", &G::visitorQueueController).Required(),
            Field("player", &G::player).Required(),
            Field("canvasController", &G::canvasController).Required(),
            Field("cameraController", &G::cameraController).Required(),
            Field("tutorialController", &G::tutorialController).Required(),
            Field("multyAnalyticController", &G::multyAnalyticController).Required(),
            Field("screenMessageController", &G::screenMessageController).Required(),
            Field("analyticsTimerService", &G::analyticsTimerService).Required(),
            Field("adjustEventSender", &G::adjustEventSender).Required(),
        });

    // Every collaborator takes its Init once: a second start-up would bring the clinic up
    // twice over (two spawners' worth of visitors, the tutorial run twice).
    registry.AddCheck("one start-up", [](SceneCheckContext& context) {
        const auto found = context.Components<GameManager>(CheckScope::SceneFile);
        for (std::size_t i = 1; i < found.size(); ++i) {
            context.Report(found[i].where->file, found[i].where->path,
                           "the scene has a GameManager already at " + found[0].where->path.Text() +
                               "; the start-up runs once");
        }
    });
}

}  // namespace Game::SceneData
