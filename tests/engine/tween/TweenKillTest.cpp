/*
 * Tweens are ended in different ways, by handle, by target, by destroying their object and from
 * inside callbacks, and the tests check what value is left and which callbacks ran. Most of them
 * use a linear move to x = 10 over one second, so the frame count gives the expected x directly.
 * Completion and kill callbacks write to a shared recorder, whose order of lines is part of what
 * is checked, while updates are only counted. Destroying an object differs from killing its
 * tweens: it runs neither callback.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/Recorder.h"

namespace {

using engine::Ease;
using engine::TweenHandle;

class TweenKillTest : public tween_test::TweenFixture {
protected:
    // Completions and kills from all tweens of a test land in this one list, so their relative
    // order can be compared.
    testing_support::Recorder recorder;

    // A move of the transform to x = 10 over 1 s that reports its callbacks as "<name>.<what>".
    TweenHandle Watched(engine::Transform& transform, const std::string& name) {
        // The name is captured by value because the callbacks run long after this call has
        // returned. Auto-kill is left on, so a move that plays out reports its completion and then
        // its kill.
        return tweens.Move(transform, {10.0f, 0.0f, 0.0f}, 1.0f)
            .SetEase(Ease::Linear)
            .OnUpdate([this, name] { ++updates[name]; })
            .OnComplete([this, name] { recorder.Add(name + ".complete"); })
            .OnKill([this, name] { recorder.Add(name + ".kill"); });
    }
    // Counts updates per name. A name that was never updated reads as 0.
    std::map<std::string, int> updates;
};

TEST_F(TweenKillTest, KillLeavesTheValueWhereItIsAndRunsNoCompletion) {
    engine::Transform& thing = Thing();
    TweenHandle move = Watched(thing, "move");
    Frames(30);
    move.Kill();
    EXPECT_FALSE(move.IsActive());
    EXPECT_NEAR(thing.GetPosition().x, 5.0f, 1e-4f);
    // Runs well past the original end, so a tween that was merely paused or still queued would
    // show up as movement.
    Frames(60);
    EXPECT_NEAR(thing.GetPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"move.kill"}));
    move.Kill();  // a second kill, or any call on a gone tween, does nothing
    move.Complete();
    move.Restart();
    EXPECT_EQ(recorder.lines.size(), 1u);
}

TEST_F(TweenKillTest, KillWithCompleteJumpsToTheEndAndCompletesBeforeItGoes) {
    engine::Transform& thing = Thing();
    TweenHandle move = Watched(thing, "move");
    Frames(10);
    // With true, the value jumps to the end and the completion callback runs before the kill
    // callback.
    move.Kill(true);
    EXPECT_EQ(thing.GetPosition(), glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"move.complete", "move.kill"}));
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenKillTest, CompleteOnAKeptAliveTweenJumpsToTheEndAndKeepsIt) {
    engine::Transform& thing = Thing();
    TweenHandle move =
        Watched(thing, "move").SetAutoKill(false).SetLoops(3, engine::LoopType::Incremental);
    Frames(10);
    move.Complete();
    EXPECT_EQ(thing.GetPosition(), glm::vec3(30.0f, 0.0f, 0.0f));  // the end of the last loop
    EXPECT_TRUE(move.IsComplete());
    EXPECT_TRUE(move.IsActive());
    // No kill line appears, because auto-kill is off and completing alone does not remove the
    // tween.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"move.complete"}));
}

TEST_F(TweenKillTest, ATweenWhoseObjectIsDestroyedIsKilledSilently) {
    engine::GameObject& doomed = Object("doomed");
    TweenHandle move = Watched(doomed.GetTransform(), "move");
    // A paused tween does not advance, so this checks that the clean-up also reaches tweens that
    // are not being played.
    TweenHandle paused = tweens.Scale(doomed.GetTransform(), 2.0f, 1.0f).SetAutoKill(false).Pause();
    float weight = 0.0f;
    // A number tween has no object of its own; the link is what ties its life to the doomed
    // object.
    TweenHandle linked = tweens
                             .Number(
                                 0.0f, 100.0f, [&](float v) { weight = v; }, 1.0f)
                             .SetLink(doomed);
    Frames(20);
    const int movedSoFar = updates["move"];
    scene.Destroy(doomed);
    Frames(1);  // the object goes at the end of this frame
    Frames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(linked.IsActive());
    // Only 21 of the 60 frames were played, so a weight of 100 would mean the tween had been
    // completed on its way out.
    EXPECT_LT(weight, 100.0f);
    EXPECT_EQ(updates["move"], movedSoFar + 1);  // the frame it was destroyed in still ran
    // Neither completion nor kill is reported when the object goes away.
    EXPECT_TRUE(recorder.lines.empty());
    EXPECT_EQ(tweens.Count(), 0);
    move.Kill(true);  // nothing left to complete
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(TweenKillTest, KillAllOfATargetTakesItsTweensAndTheSequencesHoldingThemOnly) {
    engine::Transform& note = Thing("note");
    engine::Transform& other = Thing("other");
    Watched(note, "move");
    tweens.Scale(note, 0.0f, 0.5f).OnKill([&] { recorder.Add("scale.kill"); });
    TweenHandle sequence = tweens.Sequence().OnKill([&] { recorder.Add("sequence.kill"); });
    // The punch belongs to the sequence, so killing the note's tweens has to take the whole
    // sequence with it.
    sequence.AppendInterval(0.2f).Append(tweens.PunchScale(note, glm::vec3(0.5f), 0.4f));
    TweenHandle untouched = Watched(other, "other");
    Frames(5);

    EXPECT_TRUE(tweens.IsTweening(&note));
    // Counts the move, the scale and the sequence. The punch inside the sequence is not counted
    // separately.
    EXPECT_EQ(tweens.KillAll(note), 3);
    EXPECT_FALSE(tweens.IsTweening(&note));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(untouched.IsPlaying());
    // The kill callbacks arrive in the order in which the tweens were made.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"move.kill", "scale.kill", "sequence.kill"}));
    EXPECT_EQ(tweens.KillAll(note), 0);
    EXPECT_EQ(tweens.Kill(nullptr), 0);  // targetless tweens are not all one target
}

TEST_F(TweenKillTest, KillOfATargetWithCompleteCompletesEach) {
    engine::Transform& wallet = Thing("wallet");
    float fill = 0.0f;
    Watched(wallet, "move");
    tweens
        .Number(
            0.0f, 1.0f, [&](float v) { fill = v; }, 1.0f)
        .SetTarget(&wallet);
    Frames(3);
    EXPECT_EQ(tweens.Kill(&wallet, true), 2);
    EXPECT_EQ(wallet.GetPosition().x, 10.0f);
    EXPECT_EQ(fill, 1.0f);
    // Both tweens completed, but the number tween has no callbacks, so only the move leaves lines.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"move.complete", "move.kill"}));
}

TEST_F(TweenKillTest, CallbacksMayMakeKillAndCompleteTweens) {
    engine::Transform& a = Thing("a");
    engine::Transform& b = Thing("b");
    engine::Transform& c = Thing("c");
    TweenHandle victim = Watched(c, "victim");
    // Declared empty and filled inside the callback below, which captures it by reference.
    TweenHandle follower;
    // Completes after 0.25 s, on frame 15, and then changes the set of tweens while the manager is
    // still updating it.
    tweens
        .Number(
            0.0f, 1.0f, [](float) {}, 0.25f)
        .OnComplete([&] {
            victim.Kill();
            follower = Watched(b, "follower");
            tweens.KillAll(a, true);  // completes the tween below from inside this callback
        });
    // Made after the tween whose callback completes it, so it is ended while that earlier tween is
    // still being handled.
    Watched(a, "a");
    TweenHandle selfKiller = tweens.Number(
        0.0f, 1.0f, [](float) {}, 1.0f);
    // The callbacks are attached after the handle is assigned because they use that handle
    // themselves.
    selfKiller.OnUpdate([&] { selfKiller.Kill(); }).OnKill([&] {
        recorder.Add("self.kill");
        selfKiller.Kill();  // killing it again from its own OnKill changes nothing
    });

    Frames(15);
    // The self-killing tween goes in its first update. The other three lines all come from the
    // single callback on frame 15, in the order of its calls.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"self.kill", "victim.kill", "a.complete", "a.kill"}));
    EXPECT_EQ(a.GetPosition().x, 10.0f);
    EXPECT_EQ(updates["follower"], 0);  // made in a callback: moves from the next frame
    // The follower needs its full second from the frame after it was made, so it finishes exactly
    // on the last of these frames.
    Frames(60);
    EXPECT_EQ(b.GetPosition().x, 10.0f);
    EXPECT_EQ(recorder.lines.back(), "follower.kill");
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenKillTest, ACallbackMayRestartItsOwnKeptAliveTween) {
    engine::Transform& thing = Thing();
    int completions = 0;
    TweenHandle move = tweens.MoveLocal(thing, {1.0f, 0.0f, 0.0f}, 0.25f).SetAutoKill(false);
    move.OnComplete([&] {
        // The first two completions restart the move and the third lets it rest. Three runs of
        // 0.25 s take 45 of the 60 frames, leaving time for an unwanted fourth to show.
        if (++completions < 3) {
            move.Restart();
        }
    });
    Frames(60);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(move.IsComplete());
    EXPECT_EQ(thing.GetLocalPosition().x, 1.0f);
}

}  // namespace
