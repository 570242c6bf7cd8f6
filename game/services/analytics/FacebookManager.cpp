#include "game/services/analytics/FacebookManager.h"

#include <exception>
#include <glm/vec4.hpp>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "engine/services/FacebookKit.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/messages/ScreenMessageController.h"

namespace {

// Whatever was thrown, as a message: exceptions outside std::exception carry none.
std::string CurrentFailureMessage() {
    try {
        throw;
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

void FacebookManager::Start() {
    try {
        ActivateApp();
    } catch (...) {
        Korvan::Screen::ScreenMessageController::ScreenLog(
            "FACEBOOK init error: " + CurrentFailureMessage(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f),
            false);
    }
    // Keeping this object alive across scene loads needs nothing here: the game runs in one
    // scene for its whole life, so there is no other scene to load and nothing to mark.
}

void FacebookManager::OnApplicationPause(bool paused) {
    if (paused) {
        return;
    }
    // No exception may leave a hook into the game loop; on resume the failure is only
    // worth a log line, since the next resume tries again.
    try {
        ActivateApp();
    } catch (...) {
        GetScene().GetLog().Error("FACEBOOK activate error: " + CurrentFailureMessage());
    }
}

void FacebookManager::ActivateApp() {
    engine::FacebookKit& facebook = GetScene().GetModule<AnalyticsServices>().GetFacebook();
    if (facebook.IsInitialized()) {
        facebook.ActivateApp();
        return;
    }
    // The callback may come on the kit's own schedule, so it holds the kit (which lives as
    // long as the scene) rather than this component.
    facebook.Init([&facebook] { facebook.ActivateApp(); });
}
