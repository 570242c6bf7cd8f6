#pragma once

#include "engine/object/Cloneable.h"

// Announces every app activation to Facebook: when the scene starts (initialising the kit
// first if it is not yet) and whenever the app comes back from pause. The kit is the
// scene's (AnalyticsServices). It reports nothing else.
class FacebookManager final : public engine::Cloneable<FacebookManager> {
public:
    // A failure is caught and shown on screen as "FACEBOOK init error: ..." in red.
    void Start() override;
    // On resume only; a failure there goes to the engine log, the game goes on.
    void OnApplicationPause(bool paused) override;

private:
    void ActivateApp();
};
