/*
 * Looping is checked by sampling a tween at chosen frames, where the value reveals which loop is
 * playing and in which direction. Most tweens are linear, so expected values follow from simple
 * proportion. The later tests cover endless loops, one frame that crosses several loops, and a
 * loop of zero length, where the update must still return.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;

// One row of the table: how to loop, what to expect on the way, and the resting value.
struct LoopCase {
    LoopType type;
    int loops;
    std::vector<std::pair<int, float>> samples;  // (frames from the start, value)
    float end;                                   // after the last loop
};

class TweenLoopTest : public tween_test::TweenFixture {};

// 0 -> 10 over 1 s, linear, so each sample shows which loop plays and in which direction.
TEST_F(TweenLoopTest, LoopsRestartYoyoOrBuildOnTheLastLoop) {
    // Frame 75 tells the types apart, a quarter into the second loop: Restart gives 2.5, Yoyo 10 -
    // 2.5 = 7.5 and Incremental 10 + 2.5 = 12.5. A yoyo with an even number of loops ends back at
    // 0, with an odd number at 10.
    const std::vector<LoopCase> cases = {
        {LoopType::Restart, 3, {{30, 5.0f}, {75, 2.5f}, {150, 5.0f}}, 10.0f},
        {LoopType::Yoyo, 3, {{30, 5.0f}, {75, 7.5f}, {150, 5.0f}}, 10.0f},
        {LoopType::Yoyo, 2, {{45, 7.5f}, {105, 2.5f}}, 0.0f},
        {LoopType::Incremental, 3, {{30, 5.0f}, {75, 12.5f}, {150, 25.0f}}, 30.0f},
    };
    for (const LoopCase& c : cases) {
        // Reset for every case, since the tween reads its start value through the getter.
        float value = 0.0f;
        int completions = 0;
        TweenHandle tween =
            tweens.Number([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                .SetEase(Ease::Linear)
                .SetLoops(c.loops, c.type)
                .OnComplete([&] { ++completions; });
        int frames = 0;
        for (const auto& [at, expected] : c.samples) {
            // Samples are given in frames from the start, so only the difference from the last one
            // is run.
            Frames(at - frames);
            frames = at;
            EXPECT_NEAR(value, expected, 1e-3f)
                << "type " << static_cast<int>(c.type) << " at frame " << at;
        }
        // Stops one frame short of the end. With 3 loops and a last sample at 150 that is 29
        // frames, which shows that finishing a single loop does not count as completion.
        Frames(c.loops * 60 - frames - 1);
        EXPECT_EQ(completions, 0);
        Frames(1);
        EXPECT_EQ(completions, 1) << "type " << static_cast<int>(c.type);
        EXPECT_EQ(value, c.end) << "type " << static_cast<int>(c.type);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenLoopTest, AYoyoRetracesItsCurveOnTheWayBack) {
    float value = 0.0f;
    tweens
        .Number(
            0.0f, 10.0f, [&](float v) { value = v; }, 1.0f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    Frames(30);
    // InQuad squares the progress, so half way gives 10 * 0.5 * 0.5 = 2.5. Easing the way back
    // afresh from 10 to 0 would give 7.5 at the matching moment instead.
    const float out = value;
    Frames(60);  // the same moment of the way back
    EXPECT_NEAR(value, out, 1e-3f);
    EXPECT_NEAR(out, 2.5f, 1e-3f);
}

TEST_F(TweenLoopTest, AnEndlessIncrementalSpinKeepsAddingTheSameTurnAndNeverCompletes) {
    engine::Transform& icon = Thing();
    bool completed = false;
    // 90 degrees about the local z axis at 180 degrees per second: a quarter turn each 0.5 s.
    TweenHandle spin = tweens.RotateLocal(icon, glm::vec3(0.0f, 0.0f, 90.0f), 180.0f)
                           .SetSpeedBased()
                           .SetEase(Ease::Linear)
                           .SetLoops(engine::kEndlessLoops, LoopType::Incremental)
                           .OnComplete([&] { completed = true; });
    const auto right = [&] { return icon.Right(); };
    Frames(30);
    EXPECT_NEAR(right().y, 1.0f, 1e-4f);  // 90
    Frames(30);
    EXPECT_NEAR(right().x, -1.0f, 1e-4f);  // 180
    Frames(30);
    EXPECT_NEAR(right().y, -1.0f, 1e-4f);  // 270
    // 60 s at 180 degrees per second is 30 whole turns, and the extra half second adds the last 90
    // degrees. The tolerance is wider below because this follows thousands of frames.
    Frames(60 * 60 + 30);                  // a minute and 360 more
    EXPECT_NEAR(right().x, 1.0f, 1e-3f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(spin.IsPlaying());
    spin.Kill();
    // Kept to show that a killed spin stays exactly where it was.
    const glm::vec3 stopped = right();
    Frames(10);
    EXPECT_EQ(right(), stopped);
    EXPECT_FALSE(completed);
}

TEST_F(TweenLoopTest, AnEndlessIncrementalNumberGrowsWithoutBound) {
    float value = 0.0f;
    TweenHandle counter = tweens
                              .Number(
                                  0.0f, 1.0f, [&](float v) { value = v; }, 0.5f)
                              .SetEase(Ease::Linear)
                              .SetLoops(-1, LoopType::Incremental);
    // 600 frames are 10 s, or 20 loops of 0.5 s, each adding 1.
    Frames(600);
    EXPECT_NEAR(value, 20.0f, 1e-3f);
    counter.Complete();  // an endless tween completes at the end of the loop it is in
    // The tween stood at the start of its 21st loop, so completing it gives 21.
    EXPECT_NEAR(value, 21.0f, 1e-3f);
    EXPECT_FALSE(counter.IsActive());
}

TEST_F(TweenLoopTest, ALongStepCrossingLoopsLandsInTheRightLoop) {
    float value = 0.0f;
    tweens
        .Number(
            0.0f, 10.0f, [&](float v) { value = v; }, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(10, LoopType::Incremental);
    loop.RunFrame(0.25f);  // two and a half loops in one frame
    // 0.25 s over loops of 0.1 s is two full loops, worth 20, plus half of the third, worth 5.
    EXPECT_NEAR(value, 25.0f, 1e-3f);
}

TEST_F(TweenLoopTest, AnEndlessTweenOfNoLengthHoldsItsEndInsteadOfSpinningForever) {
    engine::Transform& icon = Thing();
    TweenHandle spin = tweens
                           .RotateLocal(icon, glm::vec3(0.0f), 90.0f)  // a zero-degree spin
                           .SetSpeedBased()
                           .SetLoops(-1, LoopType::Incremental);
    // Getting past this line is part of the test, since an update that tried to play every loop
    // would not return.
    Frames(10);
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_NEAR(icon.Right().x, 1.0f, 1e-6f);
}

}  // namespace
