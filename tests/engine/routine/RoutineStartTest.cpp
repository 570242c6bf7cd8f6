/*
 * Checks how routines begin, in what order they resume, and how one routine waits for another
 * through its handle. Each test builds its own RoutineFrames, starts routines in the setup stage
 * or from inside a pass, runs some frames and compares the trace. Trace entries logged by a
 * routine carry the frame and stage, as in "body @0:Setup", so they prove both order and timing.
 * Frames last 0.25 s, which turns the waits in seconds into frame numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/routine/RoutineFrames.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Routine GuardedRoutine(RoutineFrames& frames, RoutineWait wait) {
    FrameGuard guard(frames.trace, "frame");
    frames.Log("body");
    co_await wait;
    frames.Log("after wait");
}

Routine NoWaitRoutine(RoutineFrames& frames) {
    FrameGuard guard(frames.trace, "frame");
    frames.Log("body");
    // With no co_await in the body, this statement is what makes the function a coroutine.
    co_return;
}

TEST(RoutineStartTest, StartRunsTheBodyAtOnceUpToItsFirstWait) {
    RoutineFrames frames;
    const RoutineHandle handle = frames.Start(GuardedRoutine(frames, NextFrame()));
    // The missing "frame destroyed" entry shows that the routine is suspended at its wait with its
    // locals alive.
    EXPECT_THAT(frames.trace, ElementsAre("body @0:Setup"));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(frames.scheduler.RunningCount(), 1u);
}

TEST(RoutineStartTest, ARoutineWithoutWaitsEndsInsideStart) {
    RoutineFrames frames;
    const RoutineHandle handle = frames.Start(NoWaitRoutine(frames));
    EXPECT_THAT(frames.trace, ElementsAre("body @0:Setup", "frame destroyed"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(frames.scheduler.RunningCount(), 0u);
}

TEST(RoutineStartTest, ARoutineThatIsNeverStartedNeverRuns) {
    RoutineFrames frames;
    {
        // Calling the coroutine only creates it; the body waits for Start. The inner scope
        // destroys it before the trace is read, and since the guard was never constructed, not
        // even "frame destroyed" may appear.
        Routine routine = GuardedRoutine(frames, NextFrame());
        Routine moved = std::move(routine);
        EXPECT_FALSE(routine.IsValid());
        EXPECT_TRUE(moved.IsValid());
    }
    EXPECT_THAT(frames.trace, IsEmpty());
}

TEST(RoutineStartTest, RoutinesResumeInStartOrder) {
    RoutineFrames frames;
    frames.Start(TickRoutine(frames, "a"));
    RoutineHandle b = frames.Start(TickRoutine(frames, "b"));
    frames.Start(TickRoutine(frames, "c"));
    frames.RunFrames(1);
    // A routine started later goes after all earlier ones, even into a freed place.
    frames.scheduler.Stop(b);
    frames.Start(TickRoutine(frames, "d"));
    frames.RunFrames(1);
    // Had "d" taken over the place freed by "b", it would have run before "c" in frame 2.
    EXPECT_THAT(frames.trace, ElementsAre("a 1 @1:Frame", "b 1 @1:Frame", "c 1 @1:Frame",
                                          "a 2 @2:Frame", "c 2 @2:Frame", "d 1 @2:Frame"));
}

// The target is taken by reference and read only after the lead wait, so a caller may fill in the
// handle after starting this routine. The handle must outlive the routine's use of it. A lead that
// is already satisfied reaches the second wait inside Start.
Routine AwaitHandleRoutine(RoutineFrames& frames, RoutineWait lead, const RoutineHandle& target) {
    co_await lead;
    frames.Log("waiter begin");
    co_await target;
    frames.Log("waiter end");
}

// Started during the frame pass, both would be due in it: one by its predicate, the other
// because the routine it awaits has ended. Neither runs again before the next pass.
Routine StartDuringPassRoutine(RoutineFrames& frames, RoutineHandle& target) {
    co_await NextFrame();
    // The predicate below captures this local by reference, so it is valid only while this
    // routine's frame exists.
    bool open = false;
    frames.Start(AwaitRoutine(frames, "until", Until([&open] { return open; })));
    frames.Start(AwaitHandleRoutine(frames, Until([] { return true; }), target));
    open = true;
    frames.scheduler.Stop(target);
    co_await WaitForSeconds(1.0f);  // keeps `open` alive
}

TEST(RoutineStartTest, ARoutineStartedDuringAPassWaitsForTheNextPass) {
    RoutineFrames frames;
    // Ten seconds is 40 frames, so within the two frames run here the target can end only by being
    // stopped.
    RoutineHandle target = frames.Start(AwaitRoutine(frames, "target", WaitForSeconds(10.0f)));
    frames.Start(StartDuringPassRoutine(frames, target));
    frames.RunFrames(2);
    // The waiter goes on in frame 1's end-of-frame pass, because an awaited handle is checked in
    // whichever resume pass comes next. The predicate is asked in frame passes, so "until end" has
    // to wait for frame 2.
    EXPECT_THAT(frames.trace, ElementsAre("target begin @0:Setup", "until begin @1:Frame",
                                          "waiter begin @1:Frame", "waiter end @1:EndOfFrame",
                                          "until end @2:Frame"));
}

TEST(RoutineStartTest, HandlesShareTheStateOfTheirRoutine) {
    RoutineFrames frames;
    const RoutineHandle empty;
    EXPECT_FALSE(empty.IsRunning());
    EXPECT_FALSE(empty);

    RoutineHandle handle = frames.Start(AwaitRoutine(frames, "wait", NextFrame()));
    // The copy refers to the same routine state, so it still reports the routine after the
    // original is reset and sees it end in frame 1.
    const RoutineHandle copy = handle;
    EXPECT_TRUE(copy);
    handle.Reset();  // forgets, does not stop
    EXPECT_FALSE(handle);
    EXPECT_TRUE(copy);
    frames.RunFrames(1);
    EXPECT_FALSE(copy);
    EXPECT_THAT(frames.trace, ElementsAre("wait begin @0:Setup", "wait end @1:Frame"));
}

// The target ends in frame 2's frame pass (after 0.5 s) unless the update stops it in
// frame 1. The waiter goes on in the first resume pass that reaches it after that: the
// same pass if it comes later in start order, the next one otherwise.
TEST(RoutineStartTest, AwaitingAHandleGoesOnOnceThatRoutineEnds) {
    struct Case {
        const char* name;
        bool waiterFirst;
        bool stopTarget;
        const char* waiterEnd;
    };
    const Case cases[] = {
        {"waiter after target", false, false, "waiter end @2:Frame"},
        {"waiter before target", true, false, "waiter end @2:EndOfFrame"},
        {"target stopped from Update", false, true, "waiter end @1:Frame"},
        {"target stopped, waiter first", true, true, "waiter end @1:Frame"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RoutineFrames frames;
        RoutineHandle target;
        if (test.waiterFirst) {
            // The target handle is still empty here. The physics-step lead delays reading it until
            // frame 1, when the line below has filled it in; without that delay the waiter would
            // go on at once.
            frames.Start(AwaitHandleRoutine(frames, NextPhysicsStep(), target));
        }
        target = frames.Start(AwaitRoutine(frames, "target", WaitForSeconds(0.5f)));
        if (!test.waiterFirst) {
            frames.Start(AwaitHandleRoutine(frames, NextPhysicsStep(), target));
        }
        // Update runs before the frame pass, so a target stopped in frame 1 releases the waiter in
        // that frame's pass in either start order. The calls in later frames find an ended routine
        // and change nothing.
        frames.update = [&] {
            if (test.stopTarget) {
                frames.scheduler.Stop(target);
            }
        };
        frames.RunFrames(3);
        // The waiter's line is the last one because the target has already ended or been stopped
        // by then.
        EXPECT_EQ(frames.trace.back(), test.waiterEnd);
        EXPECT_EQ(frames.scheduler.RunningCount(), 0u);
    }
}

TEST(RoutineStartTest, AwaitingAHandleThatIsNotRunningGoesOnAtOnce) {
    RoutineFrames frames;
    const RoutineHandle ended = frames.Start(NoWaitRoutine(frames));
    const RoutineHandle empty;
    // Drops the lines of the routine that ended, leaving only what the two waiters log.
    frames.trace.clear();
    // The satisfied lead takes the waiter straight to the handle, so both of its lines must come
    // from inside Start.
    frames.Start(AwaitHandleRoutine(frames, Until([] { return true; }), ended));
    frames.Start(AwaitHandleRoutine(frames, Until([] { return true; }), empty));
    EXPECT_THAT(frames.trace, ElementsAre("waiter begin @0:Setup", "waiter end @0:Setup",
                                          "waiter begin @0:Setup", "waiter end @0:Setup"));
}

TEST(RoutineStartTest, StoppingTheWaiterLeavesTheAwaitedRoutineRunning) {
    RoutineFrames frames;
    const RoutineHandle target = frames.Start(AwaitRoutine(frames, "target", WaitForSeconds(0.5f)));
    RoutineHandle waiter =
        frames.Start(AwaitHandleRoutine(frames, Until([] { return true; }), target));
    frames.scheduler.Stop(waiter);
    EXPECT_TRUE(target.IsRunning());
    frames.RunFrames(2);
    // The target ends at 0.5 s, in frame 2, as if it had not been awaited, and no "waiter end"
    // appears.
    EXPECT_THAT(frames.trace, ElementsAre("target begin @0:Setup", "waiter begin @0:Setup",
                                          "target end @2:Frame"));
}

}  // namespace
}  // namespace engine::test
