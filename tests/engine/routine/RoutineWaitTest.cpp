/*
 * Checks in which frame and stage each kind of wait resumes, depending on where it began. A large
 * table starts the same short routine from hooks or from resume passes of frame 1 and compares the
 * begin and end moments in the trace. Further tests cover time scale, pausing, how often
 * predicates are asked, and wait objects that are reused. Within a frame the physics steps come
 * first, then Update, the frame pass and the end-of-frame pass. The expected moments follow from
 * that order and from frames of 0.25 s.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/routine/RoutineFrames.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Where in frame 1 a wait begins: in a behaviour hook (the routine is started there) or
// inside one of the scheduler's resume passes (the routine got there by an earlier wait).
enum class Begin { InFixedUpdate, InPhysicsStepPass, InUpdate, InFramePass, InEndOfFramePass };

// The lead wait carries the routine into the wanted pass, so the wait under test begins while the
// scheduler is resuming routines.
Routine LeadThenAwait(RoutineFrames& frames, RoutineWait lead, RoutineWait wait) {
    co_await lead;
    frames.Log("wait begin");
    co_await wait;
    frames.Log("wait end");
}

// Starts the routine so that its wait begins at the given point of frame 1.
void BeginWait(RoutineFrames& frames, Begin begin, const RoutineWait& wait) {
    switch (begin) {
        case Begin::InFixedUpdate:
            // The wait is captured by copy because the hook runs later, during RunFrames, after
            // this function has returned.
            frames.fixedUpdate = [&frames, wait] {
                // A frame holds two physics steps, so the hook checks the step count; checking the
                // frame number would start the routine twice.
                if (frames.steps == 1) {
                    frames.Start(AwaitRoutine(frames, "wait", wait));
                }
            };
            break;
        case Begin::InUpdate:
            frames.update = [&frames, wait] {
                if (frames.time.frameCount == 1) {
                    frames.Start(AwaitRoutine(frames, "wait", wait));
                }
            };
            break;
        case Begin::InPhysicsStepPass:
            // Started in setup, the lead ends at the first physics step of frame 1. The frame and
            // end-of-frame leads below likewise end in frame 1.
            frames.Start(LeadThenAwait(frames, NextPhysicsStep(), wait));
            break;
        case Begin::InFramePass:
            frames.Start(LeadThenAwait(frames, NextFrame(), wait));
            break;
        case Begin::InEndOfFramePass:
            frames.Start(LeadThenAwait(frames, EndOfFrame(), wait));
            break;
    }
}

struct WaitCase {
    const char* name;
    Begin begin;
    RoutineWait wait;
    // Without this check, a routine started in the wrong place could still end at the expected
    // moment and hide the mistake.
    Moment begins;  // where the wait begins (checks the case is set up as meant)
    Moment ends;    // where the routine goes on
};

// Frames last 0.25 s (frame n starts at game time 0.25 n) and hold physics steps 2n-1, 2n.
TEST(RoutineWaitTest, EachWaitResumesInItsPhaseWhereverItBegan) {
    // The last number counts the physics steps begun so far: 1 during the first step, and 2 from
    // Update onwards, since both steps of frame 1 have run by then.
    const Moment fixedUpdate1{1, Stage::FixedUpdate, 1};
    const Moment physics1{1, Stage::PhysicsStep, 1};
    const Moment update1{1, Stage::Update, 2};
    const Moment frame1{1, Stage::Frame, 2};
    const Moment endOfFrame1{1, Stage::EndOfFrame, 2};
    // A frame or time wait begun anywhere in frame 1 skips that frame's pass, so even 0 s resumes
    // in frame 2. For 0.5 s the wait begins at 0.25 and is due at 0.75, in frame 3; 0.6 s is due
    // at 0.85, which frame 3 misses and frame 4, at 1.0, reaches. Step and end-of-frame waits can
    // still resume in frame 1 if their pass lies ahead, and a step wait begun in step 1 resumes in
    // step 2. Predicates already satisfied end where they begin.
    const WaitCase cases[] = {
        {"NextFrame from FixedUpdate",
         Begin::InFixedUpdate,
         NextFrame(),
         fixedUpdate1,
         {2, Stage::Frame, 4}},
        {"NextFrame in a physics pass",
         Begin::InPhysicsStepPass,
         NextFrame(),
         physics1,
         {2, Stage::Frame, 4}},
        {"NextFrame from Update", Begin::InUpdate, NextFrame(), update1, {2, Stage::Frame, 4}},
        {"NextFrame in the frame pass",
         Begin::InFramePass,
         NextFrame(),
         frame1,
         {2, Stage::Frame, 4}},
        {"NextFrame at the end of frame",
         Begin::InEndOfFramePass,
         NextFrame(),
         endOfFrame1,
         {2, Stage::Frame, 4}},

        {"0 s from Update", Begin::InUpdate, WaitForSeconds(0.0f), update1, {2, Stage::Frame, 4}},
        {"0 s in a physics pass",
         Begin::InPhysicsStepPass,
         WaitForSeconds(0.0f),
         physics1,
         {2, Stage::Frame, 4}},
        {"0 s in the frame pass",
         Begin::InFramePass,
         WaitForSeconds(0.0f),
         frame1,
         {2, Stage::Frame, 4}},
        {"negative seconds",
         Begin::InFramePass,
         WaitForSeconds(-1.0f),
         frame1,
         {2, Stage::Frame, 4}},
        {"0.5 s from Update", Begin::InUpdate, WaitForSeconds(0.5f), update1, {3, Stage::Frame, 6}},
        {"0.5 s from FixedUpdate",
         Begin::InFixedUpdate,
         WaitForSeconds(0.5f),
         fixedUpdate1,
         {3, Stage::Frame, 6}},
        {"0.5 s at the end of frame",
         Begin::InEndOfFramePass,
         WaitForSeconds(0.5f),
         endOfFrame1,
         {3, Stage::Frame, 6}},
        {"0.6 s rounds up to a frame",
         Begin::InFramePass,
         WaitForSeconds(0.6f),
         frame1,
         {4, Stage::Frame, 8}},
        {"0 real s from Update",
         Begin::InUpdate,
         WaitForSecondsRealtime(0.0f),
         update1,
         {2, Stage::Frame, 4}},
        {"0.5 real s in a physics pass",
         Begin::InPhysicsStepPass,
         WaitForSecondsRealtime(0.5f),
         physics1,
         {3, Stage::Frame, 6}},

        {"next step from FixedUpdate",
         Begin::InFixedUpdate,
         NextPhysicsStep(),
         fixedUpdate1,
         {1, Stage::PhysicsStep, 1}},
        {"next step in a physics pass",
         Begin::InPhysicsStepPass,
         NextPhysicsStep(),
         physics1,
         {1, Stage::PhysicsStep, 2}},
        {"next step from Update",
         Begin::InUpdate,
         NextPhysicsStep(),
         update1,
         {2, Stage::PhysicsStep, 3}},
        {"next step in the frame pass",
         Begin::InFramePass,
         NextPhysicsStep(),
         frame1,
         {2, Stage::PhysicsStep, 3}},
        {"next step at the end of frame",
         Begin::InEndOfFramePass,
         NextPhysicsStep(),
         endOfFrame1,
         {2, Stage::PhysicsStep, 3}},

        {"end of frame from FixedUpdate",
         Begin::InFixedUpdate,
         EndOfFrame(),
         fixedUpdate1,
         {1, Stage::EndOfFrame, 2}},
        {"end of frame in a physics pass",
         Begin::InPhysicsStepPass,
         EndOfFrame(),
         physics1,
         {1, Stage::EndOfFrame, 2}},
        {"end of frame from Update",
         Begin::InUpdate,
         EndOfFrame(),
         update1,
         {1, Stage::EndOfFrame, 2}},
        {"end of frame in the frame pass",
         Begin::InFramePass,
         EndOfFrame(),
         frame1,
         {1, Stage::EndOfFrame, 2}},
        {"end of frame at the end of frame",
         Begin::InEndOfFramePass,
         EndOfFrame(),
         endOfFrame1,
         {2, Stage::EndOfFrame, 4}},

        {"Until already true", Begin::InUpdate, Until([] { return true; }), update1, update1},
        {"Until already true in a physics pass", Begin::InPhysicsStepPass,
         Until([] { return true; }), physics1, physics1},
        {"While already false", Begin::InEndOfFramePass, While([] { return false; }), endOfFrame1,
         endOfFrame1},
    };
    for (const WaitCase& test : cases) {
        SCOPED_TRACE(test.name);
        RoutineFrames frames;
        BeginWait(frames, test.begin, test.wait);
        // The latest expected end is in frame 4, so five frames complete each case.
        frames.RunFrames(5);
        EXPECT_THAT(frames.trace, ElementsAre("wait begin @" + test.begins.ToString(),
                                              "wait end @" + test.ends.ToString()));
        EXPECT_EQ(frames.scheduler.RunningCount(), 0u);
    }
}

TEST(RoutineWaitTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    RoutineFrames frames;
    frames.time.timeScale = 0.5f;  // 0.125 game seconds per 0.25 s frame
    frames.Start(AwaitRoutine(frames, "game", WaitForSeconds(0.5f)));
    frames.Start(AwaitRoutine(frames, "real", WaitForSecondsRealtime(0.5f)));
    frames.RunFrames(5);
    // The game wait needs 0.5 / 0.125 = 4 frames and the real one 0.5 / 0.25 = 2, so the routine
    // started second ends first.
    EXPECT_THAT(frames.trace, ElementsAre("game begin @0:Setup", "real begin @0:Setup",
                                          "real end @2:Frame", "game end @4:Frame"));
}

TEST(RoutineWaitTest, WhilePausedGameSecondsStandStillButFramesAndRealSecondsGoOn) {
    RoutineFrames frames;
    // Game time does not advance at all, so the 0.1 s wait cannot come due however many frames
    // run.
    frames.time.timeScale = 0.0f;
    const RoutineHandle game = frames.Start(AwaitRoutine(frames, "game", WaitForSeconds(0.1f)));
    frames.Start(AwaitRoutine(frames, "zero", WaitForSeconds(0.0f)));
    frames.Start(AwaitRoutine(frames, "real", WaitForSecondsRealtime(0.5f)));
    frames.RunFrames(10);
    // A wait of 0 s is already due when the first frame pass looks at it, so it ends even while
    // paused. The real-time wait ends after two frames of 0.25 s.
    EXPECT_THAT(frames.trace,
                ElementsAre("game begin @0:Setup", "zero begin @0:Setup", "real begin @0:Setup",
                            "zero end @1:Frame", "real end @2:Frame"));
    EXPECT_TRUE(game.IsRunning());
}

// The predicate turns at frame 3; it must be asked once when awaited and then exactly once
// per frame (not in the physics or end-of-frame passes), and never after it ended the wait.
TEST(RoutineWaitTest, UntilAndWhileAskAtOnceThenOncePerFrame) {
    struct Case {
        const char* name;
        bool until;
    };
    for (const Case test : {Case{"Until", true}, Case{"While", false}}) {
        SCOPED_TRACE(test.name);
        RoutineFrames frames;
        int asks = 0;
        // Counts each call, so the test sees how often the scheduler asks as well as the answer.
        // It turns true from frame 3 on.
        const auto turned = [&] {
            ++asks;
            return frames.time.frameCount >= 3;
        };
        // While goes on when its predicate is false, so the negation makes both cases end in the
        // same frame with the same number of asks.
        const RoutineWait wait =
            test.until ? Until(turned) : While([&turned] { return !turned(); });
        frames.update = [&] {
            // Starting in Update puts the first ask just ahead of frame 1's frame pass, which then
            // asks again in that same frame.
            if (frames.time.frameCount == 1) {
                frames.Start(AwaitRoutine(frames, "wait", wait));
                // The count is already 1 when Start returns, so the first ask happens inside it
                // and not in the next pass.
                EXPECT_EQ(asks, 1);
            }
        };
        frames.RunFrames(6);
        EXPECT_THAT(frames.trace, ElementsAre("wait begin @1:Update", "wait end @3:Frame"));
        EXPECT_EQ(asks, 4);  // at once, then frames 1, 2 and 3
    }
}

// One wait object may be awaited again and by several routines at once.
Routine AwaitTwice(RoutineFrames& frames, std::string name, const RoutineWait& wait) {
    // The wait is held by reference, so the caller's object has to live until the second co_await
    // has read it.
    co_await wait;
    frames.Log(name + " once");
    co_await wait;
    frames.Log(name + " twice");
}

TEST(RoutineWaitTest, AWaitCanBeReusedAndShared) {
    RoutineFrames frames;
    const RoutineWait halfSecond = WaitForSeconds(0.5f);
    frames.Start(AwaitTwice(frames, "a", halfSecond));
    frames.RunFrames(1);
    // Started after frame 1, so "b" begins 0.25 s later than "a" while using the same wait object.
    frames.Start(AwaitTwice(frames, "b", halfSecond));
    frames.RunFrames(5);
    // The half second is measured from each co_await, not from when the wait was made: "a" is due
    // at 0.5 and 1.0 s (frames 2 and 4), "b" at 0.75 and 1.25 s (frames 3 and 5).
    EXPECT_THAT(frames.trace, ElementsAre("a once @2:Frame", "b once @3:Frame", "a twice @4:Frame",
                                          "b twice @5:Frame"));
}

}  // namespace
}  // namespace engine::test
