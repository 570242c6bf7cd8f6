/*
 * Runs routines that co_await other routines and compares the trace they leave with the expected
 * order. A parent enters its child through the await and goes on at the point where the child
 * ends, so the scheduler counts the whole chain as a single running routine. FrameGuard locals add
 * a "destroyed" line when a coroutine frame goes, which makes the order of teardown visible
 * between the steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/routine/RoutineFrames.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

Routine ChildRoutine(RoutineFrames& frames) {
    FrameGuard guard(frames.trace, "child");
    frames.Log("child begin");
    co_await EndOfFrame();
    frames.Log("child middle");
    co_await NextPhysicsStep();
    frames.Log("child end");
}

Routine ParentRoutine(RoutineFrames& frames) {
    FrameGuard guard(frames.trace, "parent");
    frames.Log("parent begin");
    co_await ChildRoutine(frames);
    frames.Log("parent end");
}

TEST(RoutineNestedTest, TheChildRunsAtOnceAndItsParentGoesOnWhereTheChildEnds) {
    RoutineFrames frames;
    RoutineHandle handle;
    frames.update = [&] {
        // Without this check the hook would start another parent in the later frames and mix their
        // lines into the trace.
        if (frames.time.frameCount == 1) {
            handle = frames.Start(ParentRoutine(frames));
            EXPECT_EQ(frames.scheduler.RunningCount(), 1u);  // the chain is one routine
        }
    };
    frames.RunFrames(3);
    // "child end" and "parent end" carry the same stamp: the parent goes on in the very physics
    // step that ended its child, with no wait between them.
    EXPECT_THAT(frames.trace,
                ElementsAre("parent begin @1:Update", "child begin @1:Update",
                            "child middle @1:EndOfFrame", "child end @2:PhysicsStep#3",
                            "child destroyed", "parent end @2:PhysicsStep#3", "parent destroyed"));
    EXPECT_FALSE(handle.IsRunning());
}

// Three levels deep; the innermost one awaits `bottom`.
Routine LevelRoutine(RoutineFrames& frames, int depth, const RoutineWait& bottom) {
    FrameGuard guard(frames.trace, "level " + std::to_string(depth));
    frames.Log("enter " + std::to_string(depth));
    if (depth < 3) {
        co_await LevelRoutine(frames, depth + 1, bottom);
    } else {
        co_await bottom;
    }
    frames.Log("leave " + std::to_string(depth));
}

TEST(RoutineNestedTest, AChainThatNeverWaitsEndsInsideStart) {
    RoutineFrames frames;
    const RoutineWait satisfied = Until([] { return true; });
    const RoutineHandle handle = frames.Start(LevelRoutine(frames, 1, satisfied));
    EXPECT_THAT(frames.trace,
                ElementsAre("enter 1 @0:Setup", "enter 2 @0:Setup", "enter 3 @0:Setup",
                            "leave 3 @0:Setup", "level 3 destroyed", "leave 2 @0:Setup",
                            "level 2 destroyed", "leave 1 @0:Setup", "level 1 destroyed"));
    EXPECT_FALSE(handle.IsRunning());
}

Routine QuickChildRoutine(int& count) {
    ++count;
    co_return;
}

Routine ManyChildrenRoutine(int& count, int children) {
    for (int i = 0; i < children; ++i) {
        co_await QuickChildRoutine(count);
    }
}

// Each hand-over, into a child and back to its parent, leaves nothing on the stack (a tail
// call, or the scheduler's loop where tail calls are not promised), so a long run of
// children that never wait ends inside Start instead of overflowing the stack.
TEST(RoutineNestedTest, AHundredThousandChildrenInARowLeaveTheStackFlat) {
    RoutineFrames frames;
    int count = 0;
    const RoutineHandle handle = frames.Start(ManyChildrenRoutine(count, 100000));
    EXPECT_EQ(count, 100000);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(RoutineNestedTest, StoppingTheRoutineDestroysItsNestedChainInnermostFirst) {
    RoutineFrames frames;
    // The coroutines hold `bottom` by reference, not as a copy, so this wait needs a name that
    // outlives the suspended chain. A temporary would be gone once the Start statement ended.
    const RoutineWait never = Until([] { return false; });
    RoutineHandle handle = frames.Start(LevelRoutine(frames, 1, never));
    frames.RunFrames(1);
    // Drops the "enter" lines, so the comparison below covers only what Stop and the frame after
    // it write.
    frames.trace.clear();
    frames.scheduler.Stop(handle);
    // One more frame gives the chain a chance to resume. No "leave" line is expected, because the
    // frames are destroyed where they wait.
    frames.RunFrames(1);
    EXPECT_THAT(frames.trace,
                ElementsAre("level 3 destroyed", "level 2 destroyed", "level 1 destroyed"));
    EXPECT_EQ(frames.scheduler.RunningCount(), 0u);
}

Routine AwaitHeldRoutine(RoutineFrames& frames) {
    Routine held = AwaitRoutine(frames, "held", NextFrame());
    co_await std::move(held);
    // The await took the routine out of the variable, so `held` is no longer valid here and the
    // trace reads "consumed".
    frames.Log(held.IsValid() ? "still held" : "consumed");
}

TEST(RoutineNestedTest, ARoutineKeptInAVariableIsAwaitedByMovingIt) {
    RoutineFrames frames;
    frames.Start(AwaitHeldRoutine(frames));
    frames.RunFrames(1);
    EXPECT_THAT(frames.trace,
                ElementsAre("held begin @0:Setup", "held end @1:Frame", "consumed @1:Frame"));
}

}  // namespace
}  // namespace engine::test
