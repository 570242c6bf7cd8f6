#pragma once

#include <memory>

namespace engine {

struct RoutineEntry;

// Refers to a started routine without owning it: copies all see the same routine, and a
// handle stays safe to ask after the routine (or its whole scheduler) is gone.
//
//   RoutineHandle blink = StartRoutine(BlinkRoutine());
//   ...
//   StopRoutine(blink);   // stops it if it still runs and empties the handle
class RoutineHandle {
public:
    RoutineHandle() = default;

    // False once the routine finished or was stopped, and for an empty handle.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Forgets the routine; it keeps running.
    void Reset() { _entry.reset(); }

private:
    friend class RoutineScheduler;

    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : _entry(std::move(entry)) {}

    std::weak_ptr<RoutineEntry> _entry;
};

}  // namespace engine
