/*
 * Ties a routine's frames to the scheduler's entry: awaiting a handle becomes a wait for that
 * routine's end, and a nested frame that finishes hands control to its parent.
 */
#include "engine/routine/RoutinePromise.h"

#include <cstdio>
#include <exception>

#include "engine/core/Assert.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineEntry.h"

namespace engine {

RoutineWait RoutinePromise::await_transform(const RoutineHandle& other) const {
    RoutineWait wait(RoutineWait::Kind::RoutineEnd);
    // The handle is weak, so waiting on it does not keep the other routine's entry alive.
    wait._target = other;
    return wait;
}

RoutineEntry& RoutinePromise::Entry() const {
    ENGINE_ASSERT(_entry != nullptr,
                  "a routine body ran without being started; hand it to StartRoutine or "
                  "co_await it from another routine");
    return *_entry;
}

RoutineHandOverResult RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> ending) const noexcept {
    const RoutinePromise& promise = ending.promise();
    // A started routine has no parent to continue. After a stop the parent must not run either:
    // the chain stays suspended until EndBusy destroys it.
    if (!promise._parent || promise._entry->state != RoutineState::Running) {
        return HandBack();
    }
    return HandOverTo(*promise._entry, promise._parent);
}

void RoutinePromise::unhandled_exception() const noexcept {
    try {
        // Rethrowing the current exception lets the handlers below tell its type.
        throw;
    } catch (const std::exception& error) {
        std::fprintf(stderr,
                     "engine: a routine let an exception escape: %s. Game code must not throw "
                     "(use engine::Result for failures); stopping.\n",
                     error.what());
    } catch (...) {
        std::fprintf(stderr,
                     "engine: a routine let an exception of unknown type escape. Game code must "
                     "not throw (use engine::Result for failures); stopping.\n");
    }
    std::terminate();
}

}  // namespace engine
