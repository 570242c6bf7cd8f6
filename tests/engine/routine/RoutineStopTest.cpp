/*
 * Checks what happens when routines are stopped from outside, from their own code, from a nested
 * child, from a predicate or from a destructor. A suspended routine loses its frame inside the
 * Stop call, while one that is executing keeps its frame until it reaches its next suspension. The
 * test routines place guards in their frames and log around the stop, so the trace shows when each
 * frame is destroyed and whether code ran past the point where it had to end. Handles are often
 * passed by reference because Start returns them only after the body has already run to its first
 * wait.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/routine/RoutineFrames.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The name is taken by value so that it is copied into the coroutine frame and does not depend on
// the caller's temporary string.
Routine GuardedWaitRoutine(RoutineFrames& frames, std::string name, RoutineWait wait) {
    FrameGuard guard(frames.trace, name);
    co_await wait;
    frames.Log("resumed");
}

TEST(RoutineStopTest, StoppingFromOutsideDestroysTheFrameAtOnce) {
    RoutineFrames frames;
    RoutineHandle handle = frames.Start(GuardedWaitRoutine(frames, "frame", WaitForSeconds(1.0f)));
    // Stop empties the handle it is given, so a separate copy is needed to check that the shared
    // state also reports the routine as ended.
    const RoutineHandle copy = handle;
    frames.update = [&] {
        if (frames.time.frameCount == 1) {
            frames.scheduler.Stop(handle);
            frames.Log("stopped");
        }
    };
    // The wait would be over in frame 4 (1 s at 0.25 s per frame), so six frames would reveal a
    // routine that was still scheduled.
    frames.RunFrames(6);
    // "frame destroyed" comes before "stopped", which shows that the frame is freed within the
    // Stop call and not in a later pass.
    EXPECT_THAT(frames.trace, ElementsAre("frame destroyed", "stopped @1:Update"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_EQ(frames.scheduler.RunningCount(), 0u);
}

TEST(RoutineStopTest, StoppingAnEmptyOrEndedHandleOnlyEmptiesIt) {
    RoutineFrames frames;
    const RoutineHandle other = frames.Start(TickRoutine(frames, "other"));
    // The predicate is true at once, so this routine ends inside Start and its handle is no longer
    // running when it is stopped.
    RoutineHandle ended = frames.Start(AwaitRoutine(frames, "ended", Until([] { return true; })));
    RoutineHandle empty;
    frames.scheduler.Stop(ended);
    frames.scheduler.Stop(empty);
    // A null owner matches none of the routines here, so "other" must stay running.
    frames.scheduler.StopAll(nullptr);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(other);
    EXPECT_EQ(frames.scheduler.RunningCount(), 1u);
}

// How the routine under test gets stopped from its own code.
enum class Stopper {
    OwnHandle,                // Stop(handle) on itself, in a resume pass
    StopAllOwner,             // StopAll(owner), in a resume pass
    StopAllInsideStart,       // StopAll(owner) before its first wait, inside Start
    ParentHandleFromChild,    // a nested child stops the started routine, in a resume pass
    StopAllFromChildInStart,  // a nested child calls StopAll(owner) inside Start
};
// What the stopping code does next; none of it may go on past this point.
enum class Next { NextFrame, SatisfiedUntil, NestedRoutine, EndedHandle, EndOfBody };

// Stops itself, directly or through its owner, and then tries one kind of suspension. The caller
// assigns self when Start returns, so it is still empty during a run inside Start; the cases that
// stop there use the owner instead.
Routine StopThenSuspendRoutine(RoutineFrames& frames, std::string name, bool waitFirst, Stopper how,
                               Next next, RoutineHandle& self) {
    FrameGuard guard(frames.trace, name);
    if (waitFirst) {
        co_await NextFrame();
    }
    if (how == Stopper::OwnHandle || how == Stopper::ParentHandleFromChild) {
        frames.scheduler.Stop(self);
    } else {
        frames.scheduler.StopAll(&frames);
    }
    frames.Log(name + " after stop");
    // A stopped routine leaves the count at once, although its body is still executing and its
    // frame still exists.
    EXPECT_EQ(frames.scheduler.RunningCount(), 0u);
    switch (next) {
        case Next::NextFrame:
            co_await NextFrame();
            break;
        case Next::SatisfiedUntil:
            // A satisfied predicate normally lets the routine go on without suspending, so this
            // checks that a stopped one is held here all the same.
            co_await Until([] { return true; });
            break;
        case Next::NestedRoutine:
            // The nested routine must not even begin; if it did, its "nested begin" line would
            // show up in the trace.
            co_await AwaitRoutine(frames, "nested", NextFrame());
            break;
        case Next::EndedHandle:
            // Awaiting an empty handle normally goes on at once, which makes this another wait
            // that would not suspend a running routine.
            co_await RoutineHandle();
            break;
        case Next::EndOfBody:
            // The child finishes by itself here, but the parent awaiting it must still not
            // continue.
            co_return;
    }
    frames.Log(name + " past the suspension");
}

// Awaits the stopping routine as a nested child. Here self is the handle of this parent, so
// stopping it from the child ends both, yet neither frame may go while the child is still
// executing. The child gets false for its own first wait because the parent has already waited.
Routine ParentOfStopperRoutine(RoutineFrames& frames, bool waitFirst, Stopper how, Next next,
                               RoutineHandle& self) {
    FrameGuard guard(frames.trace, "parent");
    if (waitFirst) {
        co_await NextFrame();
    }
    co_await StopThenSuspendRoutine(frames, "child", false, how, next, self);
    frames.Log("parent past the child");
}

TEST(RoutineStopTest, StoppingFromInsideGoesOnToTheNextSuspensionAndNoFurther) {
    struct Case {
        const char* name;
        Stopper how;
        bool nested;
        bool waitFirst;
    };
    const Case stoppers[] = {
        {"own handle", Stopper::OwnHandle, false, true},
        {"StopAll", Stopper::StopAllOwner, false, true},
        {"StopAll inside Start", Stopper::StopAllInsideStart, false, false},
        {"parent handle from a child", Stopper::ParentHandleFromChild, true, true},
        {"StopAll from a child inside Start", Stopper::StopAllFromChildInStart, true, false},
    };
    const std::pair<const char*, Next> nexts[] = {
        {"NextFrame", Next::NextFrame},          {"satisfied Until", Next::SatisfiedUntil},
        {"nested routine", Next::NestedRoutine}, {"ended handle", Next::EndedHandle},
        {"end of body", Next::EndOfBody},
    };
    // Pairs each of the five ways of stopping with each of the five continuations, giving 25 runs
    // with a fresh scheduler each time.
    for (const Case& stopper : stoppers) {
        for (const auto& [nextName, next] : nexts) {
            SCOPED_TRACE(std::string(stopper.name) + ", then " + nextName);
            RoutineFrames frames;
            RoutineHandle self;
            if (stopper.nested) {
                self = frames.Start(
                    ParentOfStopperRoutine(frames, stopper.waitFirst, stopper.how, next, self));
            } else {
                self = frames.Start(StopThenSuspendRoutine(frames, "stopper", stopper.waitFirst,
                                                           stopper.how, next, self));
            }
            // The extra frames give a routine that was wrongly left scheduled a chance to log
            // something.
            frames.RunFrames(3);

            const std::string name = stopper.nested ? "child" : "stopper";
            // With a first wait the stop happens in frame 1's frame pass, otherwise in setup. The
            // child's frame is destroyed before its parent's.
            std::vector<std::string> expected = {
                name + " after stop @" + (stopper.waitFirst ? "1:Frame" : "0:Setup"),
                name + " destroyed"};
            if (stopper.nested) {
                expected.push_back("parent destroyed");
            }
            EXPECT_THAT(frames.trace, ElementsAreArray(expected));
            EXPECT_FALSE(self.IsRunning());
            EXPECT_EQ(frames.scheduler.RunningCount(), 0u);
        }
    }
}

Routine StopAllOnFirstFrameRoutine(RoutineFrames& frames, std::string name, const void* owner) {
    co_await NextFrame();
    frames.Log(name + " stops its owner");
    frames.scheduler.StopAll(owner);
    co_await NextFrame();
    frames.Log(name + " past the stop");
}

TEST(RoutineStopTest, StopAllFromInsideStopsEveryRoutineOfThatOwnerOnly) {
    RoutineFrames frames;
    // Only the addresses of these two integers matter: they serve as distinct owner keys, and the
    // values are not read.
    int owner = 0;
    int otherOwner = 0;
    frames.scheduler.Start(TickRoutine(frames, "earlier"), &owner);
    frames.scheduler.Start(StopAllOnFirstFrameRoutine(frames, "stopper", &owner), &owner);
    frames.scheduler.Start(TickRoutine(frames, "later"), &owner);
    frames.scheduler.Start(TickRoutine(frames, "other"), &otherOwner);
    frames.RunFrames(2);
    // "later" was due in the same pass but is stopped before its turn.
    EXPECT_THAT(frames.trace, ElementsAre("earlier 1 @1:Frame", "stopper stops its owner @1:Frame",
                                          "other 1 @1:Frame", "other 2 @2:Frame"));
    EXPECT_EQ(frames.scheduler.RunningCount(), 1u);
}

struct Others {
    RoutineHandle earlier;
    RoutineHandle later;
};

// Runs between the two others in start order: "earlier" has already had its turn in this pass and
// "later" has not. The handles are read through the reference because "later" is started after
// this routine.
Routine StartAndStopOthersRoutine(RoutineFrames& frames, Others& others) {
    co_await NextFrame();
    frames.Log("controller resumes");
    frames.scheduler.Stop(others.earlier);
    frames.scheduler.Stop(others.later);
    frames.Start(AwaitRoutine(frames, "started", NextFrame()));
    frames.Log("controller goes on");
    co_await NextFrame();
    frames.Log("controller ends");
}

TEST(RoutineStopTest, ARoutineMayStartAndStopOthers) {
    RoutineFrames frames;
    Others others;
    others.earlier = frames.Start(TickRoutine(frames, "earlier"));
    frames.Start(StartAndStopOthersRoutine(frames, others));
    others.later = frames.Start(TickRoutine(frames, "later"));
    frames.RunFrames(3);
    // "later" logs nothing, since it is stopped before its first turn. "started begin" falls
    // between the controller's lines because Start runs the new body immediately, and in frame 2
    // the controller goes first as the older routine.
    EXPECT_THAT(frames.trace, ElementsAre("earlier 1 @1:Frame", "controller resumes @1:Frame",
                                          "started begin @1:Frame", "controller goes on @1:Frame",
                                          "controller ends @2:Frame", "started end @2:Frame"));
    EXPECT_EQ(frames.scheduler.RunningCount(), 0u);
}

// The outer routine is running (it is inside Start) when the inner one stops it: it goes
// on to its next wait and stops there, while the inner one keeps running.
Routine StopTheStarterRoutine(RoutineFrames& frames, RoutineHandle& starter) {
    frames.scheduler.Stop(starter);
    frames.Log("inner stopped the starter");
    co_await NextFrame();
    frames.Log("inner goes on");
}

Routine StarterRoutine(RoutineFrames& frames, RoutineHandle& self) {
    FrameGuard guard(frames.trace, "starter");
    // Waiting first lets the caller store the handle in self; until then the inner routine would
    // have nothing to stop.
    co_await NextFrame();
    frames.Start(StopTheStarterRoutine(frames, self));
    frames.Log("starter back from Start");
    co_await NextFrame();
    frames.Log("starter past its wait");
}

TEST(RoutineStopTest, ARoutineMayStopOneThatIsRunningFurtherUpTheStack) {
    RoutineFrames frames;
    RoutineHandle starter;
    starter = frames.Start(StarterRoutine(frames, starter));
    frames.RunFrames(3);
    // "starter destroyed" follows "starter back from Start": the frame is still on the call stack
    // when it is stopped, so it stays until its next wait.
    EXPECT_THAT(frames.trace, ElementsAre("inner stopped the starter @1:Frame",
                                          "starter back from Start @1:Frame", "starter destroyed",
                                          "inner goes on @2:Frame"));
}

Routine SelfStoppingPredicateRoutine(RoutineFrames& frames, std::int64_t stopFrame) {
    FrameGuard guard(frames.trace, "frame");
    // With stopFrame 0 the condition holds when the wait first asks, inside Start. With 2 it is
    // false in setup and in frame 1, and holds in frame 2's frame pass.
    co_await Until([&frames, stopFrame] {
        if (frames.time.frameCount < stopFrame) {
            return false;
        }
        frames.scheduler.StopAll(&frames);
        // Uses the captured reference after the stop, so the lambda, and the frame that holds it,
        // must still exist here.
        frames.Log("predicate stopped it");
        return true;
    });
    frames.Log("past the wait");
}

// The predicate stops its own routine and then reports the wait as over: the routine must
// not go on, and the predicate (which lives in the routine's frame) must finish first.
TEST(RoutineStopTest, APredicateMayStopItsOwnRoutine) {
    for (const std::int64_t stopFrame : {0, 2}) {
        SCOPED_TRACE(stopFrame == 0 ? "asked at once, inside Start" : "asked in a frame pass");
        RoutineFrames frames;
        const RoutineHandle handle = frames.Start(SelfStoppingPredicateRoutine(frames, stopFrame));
        frames.RunFrames(3);
        const std::string at = stopFrame == 0 ? "0:Setup" : "2:Frame";
        EXPECT_THAT(frames.trace, ElementsAre("predicate stopped it @" + at, "frame destroyed"));
        EXPECT_FALSE(handle.IsRunning());
    }
}

// Game code in a destroyed frame (here a guard's destructor) may stop other routines.
Routine StopOnDestroyRoutine(RoutineFrames& frames, RoutineHandle& other) {
    // Its destructor stops the other routine, which calls back into the scheduler while this frame
    // is being destroyed.
    StopOnDestroy stopper(frames.scheduler, other);
    co_await NextFrame();
}

TEST(RoutineStopTest, DestroyingAFrameMayStopOtherRoutines) {
    RoutineFrames frames;
    // The predicate stays false, so being stopped is the only way this routine can end during the
    // test.
    RoutineHandle other =
        frames.Start(GuardedWaitRoutine(frames, "other", Until([] { return false; })));
    RoutineHandle first = frames.Start(StopOnDestroyRoutine(frames, other));
    frames.scheduler.Stop(first);
    EXPECT_THAT(frames.trace, ElementsAre("other destroyed"));
    EXPECT_EQ(frames.scheduler.RunningCount(), 0u);
    // Runs one more round of passes to check that the scheduler still works after one stop was
    // nested inside another.
    frames.RunFrames(1);
}

}  // namespace
}  // namespace engine::test
