#pragma once

#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "engine/object/Scene.h"

namespace testing_support {

// A scene with its frame loop, stepped with the headless frame time (1/60 s) so that game
// time in tests is exact and independent of the machine.
class SceneFixture : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::FrameLoop loop{scene, scene.GetTime()};

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame();
        }
    }
    void Seconds(double seconds) { loop.RunFor(seconds); }
    engine::GameObject& Object(const char* name = "object") { return scene.CreateObject(name); }
};

}  // namespace testing_support
