/*
 * Tells whether a routine still runs through a weak reference, so an entry already freed reads as
 * not running.
 */
#include "engine/routine/RoutineHandle.h"

#include "engine/routine/RoutineEntry.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<const RoutineEntry> entry = _entry.lock();
    return entry && entry->state == RoutineState::Running;
}

}  // namespace engine
