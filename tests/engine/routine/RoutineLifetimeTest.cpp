/*
 * Checks when the frames of routines are destroyed and which misuses end the program. Guards
 * living inside the frames write to a trace as they go, which makes the order of destruction
 * visible. The death cases each start a small faulty routine and match the message printed as the
 * program stops.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/engine/routine/RoutineFrames.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// The name and the wait are taken by value, so they live in the coroutine's frame across the
// suspension. The trace is only referenced and must outlive the frame.
Routine GuardRoutine(std::vector<std::string>& trace, std::string name, RoutineWait wait) {
    FrameGuard guard(trace, name);
    co_await wait;
}

Routine OuterRoutine(std::vector<std::string>& trace) {
    FrameGuard guard(trace, "outer");
    co_await GuardRoutine(trace, "inner", NextPhysicsStep());
}

Routine GuardThenStopRoutine(std::vector<std::string>& trace, RoutineScheduler& scheduler,
                             RoutineHandle& other) {
    // Locals are destroyed in reverse order, so the guard logs "stopper destroyed" before this one
    // stops the other routine.
    StopOnDestroy stopper(scheduler, other);
    FrameGuard guard(trace, "stopper");
    co_await EndOfFrame();
}

TEST(RoutineLifetimeTest, TheSchedulerDestroysEveryRemainingFrameNewestFirst) {
    // Declared before the scheduler, because the guards still write to it while the scheduler
    // destroys their frames.
    std::vector<std::string> trace;
    Time time;
    auto scheduler = std::make_unique<RoutineScheduler>(time);
    RoutineHandle seconds =
        scheduler->Start(GuardRoutine(trace, "seconds", WaitForSeconds(5.0f)), nullptr);
    const RoutineHandle nested = scheduler->Start(OuterRoutine(trace), nullptr);
    const RoutineHandle waiter =
        scheduler->Start(GuardRoutine(trace, "waiter", Until([] { return false; })), nullptr);
    const RoutineHandle stopper =
        scheduler->Start(GuardThenStopRoutine(trace, *scheduler, seconds), nullptr);

    // The reset is explicit because the handles are declared after the scheduler. At the end of
    // the scope they would go first, and the stopper's destructor would reach for a dead
    // "seconds".
    scheduler.reset();
    // The stopper's destructor stops "seconds" out of turn; the rest go newest first.
    EXPECT_THAT(trace, ElementsAre("stopper destroyed", "seconds destroyed", "waiter destroyed",
                                   "inner destroyed", "outer destroyed"));
    // Handles outlive their scheduler safely.
    EXPECT_FALSE(nested.IsRunning());
    EXPECT_FALSE(waiter.IsRunning());
    EXPECT_FALSE(stopper.IsRunning());
}

Routine ThrowingRoutine() {
    co_await NextFrame();
    throw std::runtime_error("the bed broke");
}

// The handle comes by reference because it is still empty when the routine is created. Waiting one
// frame lets Start return and the caller assign it, so the second await sees the routine's own
// handle.
Routine AwaitOwnHandleRoutine(const RoutineHandle& self) {
    co_await NextFrame();
    co_await self;
}

Routine ResumeFromInsideRoutine(RoutineScheduler& scheduler) {
    // Start runs the body up to its first wait, so this call already happens inside a running
    // routine and the case needs no RunFrames.
    scheduler.Resume(RoutinePhase::Frame);
    co_return;
}

// Programmer errors stop the program with a message that says what went wrong.
TEST(RoutineLifetimeDeathTest, MisuseStopsWithAClearMessage) {
    struct Case {
        const char* name;
        std::function<void(RoutineFrames&)> misuse;
        const char* message;
    };
    const Case cases[] = {
        {"an exception escapes",
         [](RoutineFrames& frames) {
             frames.Start(ThrowingRoutine());
             frames.RunFrames(1);
         },
         "a routine let an exception escape: the bed broke"},
        {"starting an empty routine",
         [](RoutineFrames& frames) {
             Routine routine = ThrowingRoutine();
             // The move leaves "routine" empty, and that is what Start receives below.
             Routine taken = std::move(routine);
             frames.Start(std::move(routine));
         },
         "empty Routine"},
        {"awaiting its own handle",
         [](RoutineFrames& frames) {
             RoutineHandle self;
             self = frames.Start(AwaitOwnHandleRoutine(self));
             frames.RunFrames(1);
         },
         "awaits its own handle"},
        {"an empty predicate",
         [](RoutineFrames& frames) { frames.Start(AwaitRoutine(frames, "wait", Until({}))); },
         "empty predicate"},
        {"resuming from inside a routine",
         [](RoutineFrames& frames) { frames.Start(ResumeFromInsideRoutine(frames.scheduler)); },
         "only the scene drives the phases"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The statement runs in a child process, so the loop goes on after each death. The message
        // is a regular expression searched for in the error output, so part of the text is enough.
        EXPECT_DEATH(
            {
                RoutineFrames frames;
                test.misuse(frames);
            },
            test.message);
    }
}

}  // namespace
}  // namespace engine::test
