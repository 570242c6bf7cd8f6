#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/log/MemoryLogSink.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ShippedAssets.h"

namespace anim_test {

using testing_support::RepositoryRoot;

// A controller from JSON text that is known to be good.
inline std::shared_ptr<const engine::AnimatorController> ControllerFrom(const std::string& text) {
    auto loaded = engine::AnimatorController::FromJson(nlohmann::json::parse(text), "test.json");
    EXPECT_TRUE(loaded.IsOk()) << loaded.Error();
    if (!loaded.IsOk()) {
        return nullptr;
    }
    return std::make_shared<const engine::AnimatorController>(std::move(loaded).Value());
}

// A scene whose log is kept in memory, so tests can read the warnings.
class AnimFixture : public testing_support::SceneFixture {
protected:
    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();

    // Frames of `seconds` real (and game) time each, for tests that need long frames.
    void LongFrames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(seconds);
        }
    }
};

}  // namespace anim_test
