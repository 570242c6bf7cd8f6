/*
 * Sequences are built from tweens, intervals and callbacks, then run frame by frame against the
 * timeline they should produce. Callbacks note the frame on which they ran, so one list of strings
 * proves both order and timing at 60 frames per second. Tweens handed to a sequence are driven by
 * it: they follow its update mode, are replayed by its loops and restarts, and go when it is
 * killed. The last test checks that calls breaking these rules stop the program with a message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/Recorder.h"

namespace {

using engine::Ease;
using engine::TweenHandle;
using engine::TweenUpdate;

class TweenSequenceTest : public tween_test::TweenFixture {
protected:
    testing_support::Recorder recorder;

    // Records "<what> <frame>".
    TweenHandle::Callback Note(std::string what) {
        // The frame number is read when the callback runs, not when it is made. The text is
        // captured by value, as the callback outlives this call.
        return
            [this, what] { recorder.Add(what + " " + std::to_string(scene.GetTime().frameCount)); };
    }
};

TEST_F(TweenSequenceTest, AppendJoinIntervalsAndCallbacksPlayInOrderOnOneTimeline) {
    engine::Transform& icon = Thing();
    float fill = 0.0f;
    // Times on the line: the move runs 0 to 0.5 s with the scale joined at 0, the callback sits at
    // 0.5, the pause lasts until 0.75 and the fill until 1.0. These are frames 30, 45 and 60.
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(tweens.MoveLocal(icon, {1.0f, 0.0f, 0.0f}, 0.5f).OnComplete(Note("move")))
        .Join(tweens.Scale(icon, 2.0f, 0.25f).OnComplete(Note("scale")))
        .AppendCallback(Note("callback"))
        .AppendInterval(0.25f)
        .Append(tweens
                    .Number(
                        0.0f, 1.0f, [&](float v) { fill = v; }, 0.25f)
                    .OnStart(Note("fill starts")))
        .AppendCallback(Note("last callback"))
        .OnComplete(Note("sequence"));
    // The joined scale is shorter than the move beside it, so it adds nothing to the length.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

    Frames(59);
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"scale 15", "move 30", "callback 30", "fill starts 45"}));
    EXPECT_LT(fill, 1.0f);
    Frames(1);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(icon.GetLocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(icon.GetLocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(recorder.lines.back(), "sequence 60");
    // A callback placed at the very end still runs before the sequence reports its own completion.
    EXPECT_EQ(recorder.lines[recorder.lines.size() - 2], "last callback 60");
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(tweens.Count(), 0);  // its tweens went with it
}

TEST_F(TweenSequenceTest, ATweenAfterACallbackStartsFromWhatTheCallbackLeft) {
    // A money icon flies to a spot near the wallet, is re-parented to it, and flies home.
    engine::Transform& wallet = Thing("wallet");
    wallet.SetPosition({10.0f, 5.0f, 0.0f});
    engine::Transform& start = Thing("start");
    // The icon begins under a parent at the origin, so its local and world positions agree until
    // the wallet takes over.
    engine::Transform& icon = scene.CreateObject("icon", &start).GetTransform();
    // The second move must read its start when its turn comes. After re-parenting, the icon's
    // local position is (0, 1, 0) - (10, 5, 0) = (-10, -4, 0); a start stored at creation would
    // make it jump.
    tweens.Sequence()
        .SetUpdate(TweenUpdate::PhysicsStep)
        .Append(tweens.MoveLocal(icon, {0.0f, 1.0f, 0.0f}, 0.4f))
        .AppendCallback([&] { icon.SetParent(&wallet, true); })
        .Append(tweens.MoveLocal(icon, glm::vec3(0.0f), 0.3f).SetEase(Ease::InExpo));
    // 0.4 s in physics steps, so the callback at the end of the first move has just run.
    Steps(20);
    EXPECT_EQ(icon.GetParent(), &wallet);
    // If the icon were already at the wallet, the final checks would pass without any flight home.
    ASSERT_NE(icon.GetLocalPosition(), glm::vec3(0.0f));
    Steps(15);
    EXPECT_EQ(icon.GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(icon.GetPosition(), wallet.GetPosition());
}

TEST_F(TweenSequenceTest, InsertAndPrependIntervalPlaceItemsInTime) {
    float a = 0.0f;
    TweenHandle sequence = tweens.Sequence();
    // The inserted tween runs from 0.25 to 0.75 s and so stretches the sequence past the first
    // tween's 0.5 s. The interval put in front then shifts everything by 0.5 s, callbacks
    // included, for a total of 1.25 s.
    sequence
        .Append(tweens
                    .Number(
                        0.0f, 1.0f, [&](float v) { a = v; }, 0.5f)
                    .OnStart(Note("a")))
        .Insert(0.25f, tweens
                           .Number(
                               0.0f, 1.0f, [](float) {}, 0.5f)
                           .OnStart(Note("inserted")))
        .InsertCallback(0.5f, Note("at half"))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    Frames(75);
    // With the shift the items begin at 0.5, 0.75 and 1.0 s, which are frames 30, 45 and 60.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"a 30", "inserted 45", "at half 60"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, AnEndlessSequenceRepeatsItsCallbackEveryInterval) {
    // A repeated vibration: call, wait 0.1 s, again; the first call in the first update.
    int calls = 0;
    TweenHandle vibrate = tweens.Sequence()
                              .AppendCallback([&] { ++calls; })
                              .AppendInterval(0.1f)
                              .SetLoops(engine::kEndlessLoops);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(59);  // 1 s: calls at 0, 0.1, ... 1.0
    // Ten intervals fit into the second, and counting both ends gives eleven calls.
    EXPECT_EQ(calls, 11);
    vibrate.Kill();
    Frames(30);
    EXPECT_EQ(calls, 11);
}

TEST_F(TweenSequenceTest, ALoopedSequencePlaysItsTweensAgainFromTheSameStart) {
    engine::Transform& thing = Thing();
    int moves = 0;
    tweens.Sequence()
        .Append(tweens.MoveLocal(thing, {1.0f, 0.0f, 0.0f}, 0.25f)
                    .SetEase(Ease::Linear)
                    .OnComplete([&] { ++moves; }))
        .AppendInterval(0.25f)
        .SetLoops(3);
    Frames(39);  // 0.65 s: the second loop, 0.15 s into its move
    // The second loop has played 0.15 of its move's 0.25 s, which gives 0.6. Starting from where
    // the first loop ended would leave x at 1.
    EXPECT_NEAR(thing.GetLocalPosition().x, 0.6f, 1e-4f);
    EXPECT_EQ(moves, 1);
    // Brings the total to 90 frames, the 1.5 s of three loops.
    Frames(51);
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenSequenceTest, AKeptAliveSequenceRestartsWithoutDrifting) {
    // A counter's pulse: a scale punch with a position punch alongside, replayed on every
    // change, sometimes before the last one has settled.
    engine::Transform& label = Thing();
    // A start away from zero exposes a punch that settles at the origin instead of at the label's
    // own place.
    label.SetLocalPosition({0.0f, 2.0f, 0.0f});
    int labelWrites = 0;
    TweenHandle pulse = tweens.Sequence();
    pulse
        .Append(tweens.PunchScale(label, glm::vec3(0.5f), 0.4f, 10, 1.0f).OnComplete([&] {
            ++labelWrites;
        }))
        .Join(tweens.PunchPosition(label, {0.0f, 0.3f, 0.0f}, 0.7f, 10, 1.0f))
        .SetAutoKill(false)
        .Pause();
    pulse.Restart();
    // 42 frames are 0.7 s, the length of the longer, joined punch; the scale punch has finished by
    // then.
    Frames(42);
    EXPECT_TRUE(pulse.IsComplete());
    EXPECT_EQ(labelWrites, 1);
    EXPECT_EQ(label.GetLocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(label.GetLocalPosition(), glm::vec3(0.0f, 2.0f, 0.0f));

    pulse.Restart();
    Frames(10);
    EXPECT_NE(label.GetLocalScale(), glm::vec3(1.0f));
    // The label is off its rest scale here. Taking this value as a new start would make it drift a
    // little with every interrupted replay.
    pulse.Restart();  // mid-punch
    Frames(42);
    // The run that was cut short adds no completion, so only the first and the third count.
    EXPECT_EQ(labelWrites, 2);
    EXPECT_EQ(label.GetLocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(label.GetLocalPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
}

TEST_F(TweenSequenceTest, APhysicsStepSequenceDrivesItsTweensOnlyInPhysicsSteps) {
    float value = 0.0f;
    bool allInSteps = true;
    tweens.Sequence()
        .SetUpdate(TweenUpdate::PhysicsStep)
        .AppendInterval(0.04f)
        .Append(tweens.Number(
            0.0f, 1.0f,
            [&](float v) {
                value = v;
                // Once false it stays false, so a single write outside a physics step is enough to
                // fail.
                allInSteps = allInSteps && scene.GetTime().inFixedStep;
            },
            0.06f));
    // The wait of 0.04 s and the tween of 0.06 s are two and three physics steps, which just fit.
    Frames(6);  // 0.1 s of frames, five steps
    EXPECT_TRUE(allInSteps);
    // Also proves that the setter ran; without any writes the flag above would still be true.
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenSequenceTest, KillingASequenceStopsItsTweensWithoutTheirCompletion) {
    engine::Transform& thing = Thing();
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(tweens.Move(thing, {1.0f, 0.0f, 0.0f}, 0.5f).OnComplete(Note("move")))
        .AppendCallback(Note("callback"))
        .OnComplete(Note("sequence"))
        .OnKill(Note("kill"));
    Frames(10);
    sequence.Kill();
    Frames(60);
    // The kill is the only thing reported: neither the move inside nor the sequence counts as
    // completed, and the later callback is skipped.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"kill 10"}));
    EXPECT_LT(thing.GetPosition().x, 1.0f);
}

TEST_F(TweenSequenceTest, KillingASequenceWithCompletePlaysOutWhatIsLeftInOrder) {
    engine::Transform& thing = Thing();
    TweenHandle sequence = tweens.Sequence();
    sequence.AppendCallback(Note("first"))
        .Append(tweens.Move(thing, {1.0f, 0.0f, 0.0f}, 0.5f).OnComplete(Note("move")))
        .AppendCallback(Note("callback"))
        .Append(tweens.Scale(thing, 3.0f, 0.5f))
        .OnComplete(Note("sequence"));
    Frames(10);
    // Plays the rest of the timeline within this call, so the remaining notes all carry frame 10.
    // The first callback already ran on frame 1 and is not repeated.
    sequence.Kill(true);
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"first 1", "move 10", "callback 10", "sequence 10"}));
    EXPECT_EQ(thing.GetPosition().x, 1.0f);
    EXPECT_EQ(thing.GetLocalScale(), glm::vec3(3.0f));
}

TEST_F(TweenSequenceTest, ADestroyedObjectTakesTheSequenceHoldingItsTweenSilently) {
    engine::GameObject& icon = Object("icon");
    TweenHandle sequence = tweens.Sequence();
    sequence.Append(tweens.Scale(icon.GetTransform(), 2.0f, 1.0f))
        .AppendCallback(Note("callback"))
        .OnComplete(Note("sequence"))
        .OnKill(Note("kill"));
    Frames(10);
    scene.Destroy(icon);
    // Long enough for the whole sequence to have played out had it survived.
    Frames(70);
    EXPECT_FALSE(sequence.IsActive());
    // Unlike an explicit kill, losing the object does not even run the kill callback.
    EXPECT_TRUE(recorder.lines.empty());
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenSequenceTest, ATimedCallAfterADelayIsAnIntervalAndACallback) {
    int shown = 0;
    tweens.Sequence().AppendInterval(2.0f).AppendCallback([&] { ++shown; });
    // One frame short of 2 s, so the call must not have come yet.
    Frames(119);
    EXPECT_EQ(shown, 0);
    Frames(1);
    EXPECT_EQ(shown, 1);
}

using TweenSequenceDeathTest = TweenSequenceTest;

TEST_F(TweenSequenceDeathTest, MisusesAreCaughtWithAMessage) {
    // Played for one frame in the test itself, because a sequence accepts only tweens that have
    // not begun.
    TweenHandle started = tweens.Number(
        0.0f, 1.0f, [](float) {}, 1.0f);
    Frames(1);
    // The statement runs in a child process, so the crash leaves this process and its tweens as
    // they were. The text is matched against the error output.
    EXPECT_DEATH(tweens.Sequence().Append(started), "already started playing");

    TweenHandle inner = tweens.Number(
        0.0f, 1.0f, [](float) {}, 1.0f);
    tweens.Sequence().Append(inner);
    // Once inside a sequence a tween has no playback of its own to control.
    EXPECT_DEATH(inner.Restart(), "inside a sequence");
    // An endless tween would never let the items after it begin.
    EXPECT_DEATH(tweens.Sequence().Append(tweens
                                              .Number(
                                                  0.0f, 1.0f, [](float) {}, 1.0f)
                                              .SetLoops(-1)),
                 "endless");
    EXPECT_DEATH(started.Append(inner), "not a sequence");
}

}  // namespace
