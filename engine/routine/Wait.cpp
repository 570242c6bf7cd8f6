/*
 * Passes a routine's wait to the scheduler that runs it; when BeginWait answers false, the
 * coroutine goes on without suspending.
 */
#include "engine/routine/Wait.h"

#include "engine/routine/RoutineEntry.h"
#include "engine/routine/RoutinePromise.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

bool RoutineWait::await_suspend(std::coroutine_handle<RoutinePromise> routine) const {
    RoutineEntry& entry = routine.promise().Entry();
    return entry.scheduler->BeginWait(entry, *this);
}

}  // namespace engine
