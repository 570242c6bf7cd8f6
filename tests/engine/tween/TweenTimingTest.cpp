/*
 * Checks when tweens start, write, complete and die, by advancing a scene by counted frames of
 * 1/60 s or physics steps of 0.02 s and reading the results. ToTen drives one float on the
 * fixture, and callbacks copy frame counts or step times into locals that are checked afterwards.
 * Two small components make tweens from inside Update and FixedUpdate, to pin down which pass
 * first moves a new tween. The last test builds its own scene twice and compares the whole value
 * traces.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/Recorder.h"

namespace {

using engine::Ease;
using engine::TweenHandle;
using engine::TweenUpdate;

class TweenTimingTest : public tween_test::TweenFixture {
protected:
    float value = 0.0f;
    testing_support::Recorder recorder;

    // The start is read through the getter when the tween starts, not here, so a test may still
    // change value after the call. Linear makes expected values plain fractions: from 0 over 1 s,
    // 30 frames give 5. With SetSpeedBased the duration argument is taken as units per second.
    TweenHandle ToTen(float duration) {
        return tweens
            .Number([this] { return value; }, [this](float v) { value = v; }, 10.0f, duration)
            .SetEase(Ease::Linear);
    }
    // Reads 1 during the first frame, so a recorded frame of 0 can mean that nothing has happened
    // yet.
    std::int64_t Frame() const { return scene.GetTime().frameCount; }
};

TEST_F(TweenTimingTest, LandsExactlyOnItsEndInTheFrameItsTimeReachesTheDurationAndCompletesOnce) {
    int completions = 0;
    float valueAtCompletion = -1.0f;
    std::int64_t completionFrame = 0;
    TweenHandle tween = ToTen(1.0f).OnComplete([&] {
        ++completions;
        valueAtCompletion = value;
        completionFrame = Frame();
    });
    EXPECT_EQ(tween.Duration(), 1.0f);

    Frames(59);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_LT(value, 10.0f);
    EXPECT_NEAR(tween.ElapsedPercentage(), 59.0f / 60.0f, 1e-4f);
    Frames(1);
    EXPECT_EQ(completions, 1);
    // Exact comparison: the last write has to be the end value itself, and it has to come before
    // OnComplete runs.
    EXPECT_EQ(valueAtCompletion, 10.0f);
    EXPECT_EQ(completionFrame, 60);
    EXPECT_FALSE(tween.IsActive());  // auto-killed

    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTimingTest, PhysicsStepsOfTwoHundredthsAddUpToTheDuration) {
    // 15 steps of 0.02 f fall a hair short of 0.3 f; the tween must still end on step 15.
    int steps = 0;
    bool completed = false;
    ToTen(0.3f).SetUpdate(TweenUpdate::PhysicsStep).OnUpdate([&] { ++steps; }).OnComplete([&] {
        completed = true;
    });
    Steps(14);
    EXPECT_FALSE(completed);
    Steps(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(steps, 15);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTimingTest, DelayHoldsTheStartThenPlaysTheFullDuration) {
    value = 4.0f;
    std::int64_t startFrame = 0;
    // Delay and duration are 30 frames each, so the start falls in frame 30 and the end in frame
    // 60.
    TweenHandle tween = ToTen(0.5f).SetDelay(0.5f).OnStart([&] { startFrame = Frame(); });
    Frames(29);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(startFrame, 0);
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    Frames(1);
    EXPECT_EQ(startFrame, 30);
    EXPECT_NEAR(value, 4.0f, 1e-4f);  // started from the value it read
    Frames(1);
    EXPECT_GT(value, 4.0f);
    Frames(28);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, OnUpdateFollowsEveryWriteAndOnCompleteComesLast) {
    // Two frames long, so the writes are 5 and 10. The cast truncates: a midpoint of 4.999 would
    // be logged as 4 and fail the test.
    ToTen(2.0f / 60.0f)
        .OnStart([&] { recorder.Add("start"); })
        .OnUpdate([&] { recorder.Add("update " + std::to_string(static_cast<int>(value))); })
        .OnComplete([&] { recorder.Add("complete"); })
        .OnKill([&] { recorder.Add("kill"); });
    Frames(3);
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"start", "update 5", "update 10", "complete", "kill"}));
}

// Makes a tween in its Update of one chosen frame; the tween records the frame of its
// first write.
class MakesTweenInUpdate : public engine::Cloneable<MakesTweenInUpdate> {
public:
    std::int64_t makeInFrame = 3;
    std::int64_t firstWriteFrame = 0;
    TweenUpdate update = TweenUpdate::Frame;

    void Update() override {
        const engine::Time& time = GetScene().GetTime();
        if (time.frameCount != makeInFrame) {
            return;
        }
        GetScene()
            .GetModule<engine::TweenManager>()
            .Number(
                0.0f, 1.0f,
                [this, &time](float) {
                    // The setter runs on every update, and the first nonzero value is kept. time
                    // refers to the scene's clock, so it is read at the write and not at creation.
                    // The component has to outlive the tween, which writes into it.
                    firstWriteFrame = firstWriteFrame ? firstWriteFrame : time.frameCount;
                },
                1.0f)
            .SetUpdate(update);
    }
};

TEST_F(TweenTimingTest, ATweenMadeInUpdateFirstMovesInTheNextFramesTweenUpdate) {
    MakesTweenInUpdate& maker = Object().AddComponent<MakesTweenInUpdate>();
    Frames(5);
    EXPECT_EQ(maker.firstWriteFrame, 4);
}

TEST_F(TweenTimingTest, ATweenMadeInATweenCallbackFirstMovesInTheNextUpdate) {
    std::int64_t followerFirstWrite = 0;
    // The first tween lasts one frame, so the follower is made during the tween update of frame 1
    // and must not join that same pass.
    ToTen(1.0f / 60.0f).OnComplete([&] {
        tweens.Number(
            0.0f, 1.0f,
            [&](float) { followerFirstWrite = followerFirstWrite ? followerFirstWrite : Frame(); },
            1.0f);
    });
    Frames(3);
    EXPECT_EQ(followerFirstWrite, 2);
}

TEST_F(TweenTimingTest, PhysicsStepTweensMoveOnlyInPhysicsStepsByTheFixedStep) {
    // Frames of 1/60 s: the 0.02 s steps fall in some frames only.
    std::vector<double> writeTimes;
    bool allInSteps = true;
    TweenHandle tween = ToTen(0.1f).SetUpdate(TweenUpdate::PhysicsStep).OnUpdate([&] {
        writeTimes.push_back(scene.GetTime().fixedTime);
        allInSteps = allInSteps && scene.GetTime().inFixedStep;
    });
    Frames(5);  // 0.0833 s: steps at 0.02, 0.04, 0.06, 0.08
    EXPECT_EQ(writeTimes.size(), 4u);
    // Four steps cover 0.08 s of 0.1 s, hence 8; a tween moved by frame time would be at 8.33.
    EXPECT_NEAR(value, 8.0f, 1e-4f);
    Frames(1);  // 0.1 s: the fifth step
    EXPECT_TRUE(allInSteps);
    ASSERT_EQ(writeTimes.size(), 5u);
    EXPECT_NEAR(writeTimes.back(), 0.1, 1e-6);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, APhysicsTweenMadeInUpdateWaitsForTheNextStep) {
    MakesTweenInUpdate& maker = Object().AddComponent<MakesTweenInUpdate>();
    maker.update = TweenUpdate::PhysicsStep;
    maker.makeInFrame = 2;  // frame 2 runs the step at 0.02 s before Update
    Frames(2);
    EXPECT_EQ(maker.firstWriteFrame, 0);
    Frames(1);  // frame 3 (0.05 s) runs the step at 0.04 s
    EXPECT_EQ(maker.firstWriteFrame, 3);
}

// Makes a physics-step tween in FixedUpdate of its first step and records the step times.
class MakesTweenInFixedUpdate : public engine::Cloneable<MakesTweenInFixedUpdate> {
public:
    // -1 marks an event that has not happened yet; 0 could be mistaken for a real step time.
    double madeAt = -1.0;
    double firstWriteAt = -1.0;

    void FixedUpdate() override {
        // madeAt doubles as the guard that limits this component to one tween.
        if (madeAt >= 0.0) {
            return;
        }
        const engine::Time& time = GetScene().GetTime();
        madeAt = time.fixedTime;
        GetScene()
            .GetModule<engine::TweenManager>()
            .Number(
                0.0f, 1.0f,
                [this, &time](float) {
                    firstWriteAt = firstWriteAt >= 0.0 ? firstWriteAt : time.fixedTime;
                },
                1.0f)
            .SetUpdate(TweenUpdate::PhysicsStep);
    }
};

TEST_F(TweenTimingTest, APhysicsTweenMadeInFixedUpdateFirstMovesInTheNextStep) {
    MakesTweenInFixedUpdate& maker = Object().AddComponent<MakesTweenInFixedUpdate>();
    Steps(4);
    ASSERT_GE(maker.madeAt, 0.0);
    EXPECT_NEAR(maker.firstWriteAt - maker.madeAt, 0.02, 1e-6);
}

TEST_F(TweenTimingTest, PausedTweensHoldAndPlayOnFromWhereTheyWere) {
    TweenHandle tween = ToTen(1.0f);
    Frames(30);
    tween.Pause();
    const float held = value;
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // The paused frames are as long as the whole tween, so one that ran on would have finished;
    // the 30 frames after Play are just the half that was left.
    Frames(60);
    EXPECT_EQ(value, held);
    tween.Play();
    Frames(29);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, AKeptAliveTweenWaitsCompleteAndRestartsFromItsStart) {
    int completions = 0;
    // Without auto-kill the finished tween stays with its handle, so Restart has something to run
    // again and OnComplete stays attached for a second call.
    TweenHandle tween = ToTen(0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());

    tween.Restart();
    EXPECT_EQ(value, 0.0f);  // put back at once
    EXPECT_TRUE(tween.IsPlaying());
    Frames(15);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTimingTest, ATweenMadePausedStartsWhenFirstPlayed) {
    value = 2.0f;
    TweenHandle tween = ToTen(0.5f).Pause();
    Frames(10);
    value = 6.0f;  // what it starts from is what the value is when it starts
    tween.Play();
    // Half of 0.5 s on the way from 6 to 10 gives 8; a start of 2 would give 6.
    Frames(15);
    EXPECT_NEAR(value, 8.0f, 1e-4f);
}

TEST_F(TweenTimingTest, SpeedBasedDurationIsTheDistanceOverTheSpeedWorkedOutAtTheStart) {
    value = 1.0f;
    TweenHandle tween = ToTen(6.0f).SetSpeedBased();  // 9 units at 6 per second
    EXPECT_EQ(tween.Duration(), 0.0f);                // not started: distance unknown
    value = 4.0f;                                     // 6 units by the time it starts
    Frames(1);
    EXPECT_FLOAT_EQ(tween.Duration(), 1.0f);
    // 6 units at 6 per second take 1 s, and the starting frame already counts, so the end is in
    // frame 60. A distance taken at creation would make it 9 / 6 = 1.5 s, or frame 90.
    Frames(58);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, ZeroDurationAndZeroDistanceTweensCompleteInTheirFirstUpdate) {
    int completions = 0;
    ToTen(0.0f).OnComplete([&] { ++completions; });
    // Set before either tween starts, so both run from 10 to 10; the second has a distance of 0
    // and with it a duration of 0.
    value = 10.0f;
    ToTen(3.0f).SetSpeedBased().OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTimingTest, NumberAndColourTweensWriteThroughTheirSetters) {
    float weight = -1.0f;
    tweens
        .Number(
            100.0f, 0.0f, [&](float v) { weight = v; }, 0.5f)
        .SetEase(Ease::Linear);
    glm::vec4 colour{1.0f, 0.5f, 0.0f, 1.0f};
    tweens
        .Colour([&] { return colour; }, [&](glm::vec4 c) { colour = c; },
                glm::vec4(1.0f, 0.5f, 0.0f, 0.0f), 0.5f)
        .SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(weight, 50.0f, 1e-3f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(weight, 0.0f);
    EXPECT_EQ(colour, glm::vec4(1.0f, 0.5f, 0.0f, 0.0f));
}

TEST_F(TweenTimingTest, TheDefaultCurveIsOutQuad) {
    // ToTen would set a curve, so the tween is made by hand. Half way in time, out-quad is 1 - 0.5
    // * 0.5 = 0.75 of the way; linear would give 5.
    tweens.Number([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
}

// Tweens run in the order they were made, whatever their addresses: two writers of one
// value leave the later one's value, and the same run gives the same values twice.
TEST(TweenDeterminismTest, TheSameRunGivesTheSameValues) {
    // Each call builds a new scene, loop and manager, so nothing carries over between runs.
    const auto run = [] {
        engine::Scene scene;
        engine::FrameLoop loop(scene, scene.GetTime());
        engine::TweenManager& tweens = scene.GetModule<engine::TweenManager>();
        std::vector<float> trace;
        float shared = 0.0f;
        tweens
            .Number(
                0.0f, 10.0f, [&](float v) { shared = v; }, 1.0f)
            .SetEase(Ease::OutBounce);
        tweens
            .Number(
                0.0f, -10.0f, [&](float v) { shared = v; }, 0.5f)
            .SetEase(Ease::InOutBack);
        // 70 frames run past both ends: the second tween stops after frame 30 and the first after
        // frame 60, so the trace also covers a single writer and then none.
        for (int i = 0; i < 70; ++i) {
            loop.RunFrame();
            trace.push_back(shared);
        }
        return trace;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(first[29], -10.0f);  // frame 30: the later tween wrote last
    EXPECT_EQ(first.back(), 10.0f);
}

}  // namespace
