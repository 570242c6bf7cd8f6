#pragma once

#include <coroutine>

#include "engine/routine/RoutineEntry.h"

namespace engine {

// How control passes from one frame of a routine's chain to the next (into a nested
// routine it awaits, or back to the awaiting one when a nested routine ends).
//
// By default an await_suspend returns the next frame, which the compiler must turn into a
// tail call, so a long chain of hand-overs never grows the stack. Where the target cannot
// promise tail calls (WebAssembly without its tail-call feature) ENGINE_ROUTINE_HANDOVER_LOOP
// is defined: the frame only records the next one and suspends, and the scheduler, which
// resumed it, resumes the next in a loop. Both give the same order of events.
#if defined(ENGINE_ROUTINE_HANDOVER_LOOP)

inline constexpr bool kRoutineHandOverByLoop = true;
using RoutineHandOverResult = void;

inline void HandOverTo(RoutineEntry& entry, std::coroutine_handle<> next) noexcept {
    entry.leaf = next;
    entry.handOver = true;
}

inline void HandBack() noexcept {}

#else

inline constexpr bool kRoutineHandOverByLoop = false;
using RoutineHandOverResult = std::coroutine_handle<>;

inline std::coroutine_handle<> HandOverTo(RoutineEntry& entry,
                                          std::coroutine_handle<> next) noexcept {
    entry.leaf = next;
    return next;
}

// Nothing runs next: control goes back to whoever resumed the chain.
inline std::coroutine_handle<> HandBack() noexcept {
    return std::noop_coroutine();
}

#endif

}  // namespace engine
