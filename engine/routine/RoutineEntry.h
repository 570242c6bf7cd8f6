#pragma once

#include <coroutine>
#include <cstdint>

#include "engine/routine/Wait.h"

namespace engine {

class RoutineScheduler;

enum class RoutineState : std::uint8_t { Running, Finished, Stopped };

// The scheduler's record of one started routine and the nested routines it awaits. It
// lives as long as the scheduler lists it or a handle asks about it; the coroutine frames
// go as soon as the routine ends and nothing in them runs.
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;         // start order, from 1, never reused
    const void* owner = nullptr;  // what StopAll matches, usually the starting behaviour
    std::coroutine_handle<>
        root;  // the started frame, owning the nested chain; null once destroyed
    std::coroutine_handle<> leaf;  // the innermost frame of the chain: the one to resume

    // What the leaf waits for. wait points into the waiting frame and is null while the
    // routine runs; deadline and mark are taken when the wait begins.
    const RoutineWait* wait = nullptr;
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    double deadline = 0.0;  // Seconds, Realtime: seconds on the clock the wait reads
    std::int64_t mark = 0;  // frame count, or count of phase passes, when the wait began

    RoutineState state = RoutineState::Running;
    // True while the routine's code runs (its body, its predicate, its frames' destructors),
    // however deep in the call stack: its frames may only be destroyed once it is false.
    bool busy = false;
    // Set when a frame handed over to leaf without running it (the hand-over by loop, see
    // RoutineHandOver.h): the scheduler resumes leaf next.
    bool handOver = false;
};

}  // namespace engine
