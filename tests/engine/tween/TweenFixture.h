#pragma once

#include "engine/tween/TweenManager.h"
#include "tests/support/SceneFixture.h"

namespace tween_test {

// A scene with its tween manager. Frames() runs headless frames of 1/60 s; Steps() runs
// frames of exactly one physics step (0.02 s) each, for physics-step tweens.
class TweenFixture : public testing_support::SceneFixture {
protected:
    engine::TweenManager& tweens = scene.GetModule<engine::TweenManager>();

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(scene.GetTime().fixedDeltaTime);
        }
    }
    engine::Transform& Thing(const char* name = "thing") { return Object(name).GetTransform(); }
};

}  // namespace tween_test
