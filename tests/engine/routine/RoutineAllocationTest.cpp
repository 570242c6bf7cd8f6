#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tests/engine/routine/RoutineFrames.h"

// Counting heap allocations needs the global allocation functions replaced, so this one
// test program counts every operator new while the flag is up.
namespace {
std::size_t allocations = 0;
bool countAllocations = false;
}  // namespace

// These replace the whole allocation pair, so memory from operator new always reaches free;
// GCC cannot tell and warns about the pairing inside the replacements themselves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (countAllocations) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace engine::test {
namespace {

Routine BusyRoutine(RoutineFrames& frames, int& laps) {
    for (;;) {
        co_await WaitForSeconds(0.25f);
        co_await NextFrame();
        co_await NextPhysicsStep();
        co_await EndOfFrame();
        co_await Until([&frames] { return frames.time.frameCount % 2 == 0; });
        ++laps;
    }
}

TEST(RoutineAllocationTest, AThousandRoutinesWaitAndResumeWithoutAllocating) {
    RoutineFrames frames;
    int laps = 0;
    for (int i = 0; i < 1000; ++i) {
        frames.Start(BusyRoutine(frames, laps));
    }
    frames.RunFrames(2);

    allocations = 0;
    countAllocations = true;
    frames.RunFrames(20);
    countAllocations = false;

    EXPECT_EQ(allocations, 0u);
    EXPECT_GE(laps, 5000);
    EXPECT_EQ(frames.scheduler.RunningCount(), 1000u);
}

}  // namespace
}  // namespace engine::test
