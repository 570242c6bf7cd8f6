/*
 * Checks a per-model memory that lasts between frames, keyed by an object's address. A frame opens
 * with BeginFrame and its time step, Touch then reports where a model is and hands back its entry,
 * and EndFrame drops the models that were not touched. Speed comes from comparing positions across
 * frames, so the tests need at least two of them.
 */
#include <gtest/gtest.h>

#include "view/scene/MotionCache.h"

namespace {

using frontend::MotionCache;

TEST(MotionCache, MeasuresGroundSpeedOverFrames) {
    MotionCache cache;
    int key = 0;
    glm::vec3 position{0.0f};
    for (int frame = 0; frame < 120; ++frame) {
        cache.BeginFrame(1.0f / 60.0f);
        cache.Touch(&key, position);
        cache.EndFrame();
        position += glm::vec3(2.0f / 60.0f, 0.3f / 60.0f, 0.0f);  // 2 m/s over the floor
    }
    cache.BeginFrame(1.0f / 60.0f);
    const MotionCache::Entry& entry = cache.Touch(&key, position);
    EXPECT_NEAR(entry.groundSpeed, 2.0f, 0.05f);  // climbing does not count
    EXPECT_FALSE(entry.fresh);
}

// Taken literally, 30 m in a sixtieth of a second would be 1800 m/s; such a jump must count as no
// movement.
TEST(MotionCache, ATeleportIsNotSpeed) {
    MotionCache cache;
    int key = 0;
    cache.BeginFrame(1.0f / 60.0f);
    cache.Touch(&key, glm::vec3(0.0f));
    cache.EndFrame();
    cache.BeginFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(cache.Touch(&key, glm::vec3(30.0f, 0.0f, 0.0f)).groundSpeed, 0.0f);
}

// The time step is zero while the position still changes, so dividing distance by time would have
// no usable result. Speed and blend factor must both be exactly zero, which keeps poses frozen.
TEST(MotionCache, APausedGameStandsStill) {
    MotionCache cache;
    int key = 0;
    cache.BeginFrame(0.0f);
    cache.Touch(&key, glm::vec3(0.0f));
    cache.EndFrame();
    cache.BeginFrame(0.0f);
    EXPECT_FLOAT_EQ(cache.Touch(&key, glm::vec3(0.5f, 0.0f, 0.0f)).groundSpeed, 0.0f);
    EXPECT_FLOAT_EQ(cache.BlendFactor(), 0.0f);
}

TEST(MotionCache, ModelsNotSeenInAFrameAreForgotten) {
    MotionCache cache;
    int stays = 0;
    int goes = 0;
    cache.BeginFrame(0.016f);
    // Touch returns a reference into the cache, so the phase written here is still there in the
    // next frame.
    cache.Touch(&stays, glm::vec3(0.0f)).gaitPhase = 1.0f;
    cache.Touch(&goes, glm::vec3(0.0f)).gaitPhase = 2.0f;
    // An entry stays fresh throughout its first frame, even when touched again.
    EXPECT_TRUE(cache.Touch(&stays, glm::vec3(0.0f)).fresh);
    cache.EndFrame();
    EXPECT_EQ(cache.Size(), 2u);
    cache.BeginFrame(0.016f);
    EXPECT_FLOAT_EQ(cache.Touch(&stays, glm::vec3(0.0f)).gaitPhase, 1.0f);
    cache.EndFrame();
    EXPECT_EQ(cache.Size(), 1u);
    cache.BeginFrame(0.016f);
    EXPECT_TRUE(cache.Touch(&goes, glm::vec3(0.0f)).fresh) << "came back as a new model";
}

TEST(MotionCache, BlendFactorDoesNotDependOnTheFrameRate) {
    // Two frames of 1/60 s move a pose as far as one frame of 1/30 s.
    MotionCache fast;
    fast.BeginFrame(1.0f / 60.0f);
    const float step = fast.BlendFactor();
    // One step leaves 1 - step of the way to go and two leave its square. A step of 0.2, for
    // example, covers 0.36 in two frames.
    const float twoSteps = 1.0f - (1.0f - step) * (1.0f - step);
    MotionCache slow;
    slow.BeginFrame(1.0f / 30.0f);
    EXPECT_NEAR(slow.BlendFactor(), twoSteps, 1e-5f);
    EXPECT_GT(step, 0.0f);
    EXPECT_LT(step, 1.0f);
}

}  // namespace
