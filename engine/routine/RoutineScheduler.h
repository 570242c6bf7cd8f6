#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineOwnerIndex.h"
#include "engine/routine/RoutinePhase.h"

namespace engine {

struct RoutineEntry;

// Owns the started routines and resumes them in the scene's phases. Routines resume in
// start order; one started during a Resume pass waits for the next pass. Starting,
// stopping and awaiting are all safe from inside a routine: a routine's frames are only
// destroyed when none of its code is running.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    // Destroys the frames of every routine still running, newest first.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once, inside this call, up to its first wait. The handle of a
    // routine that ends before waiting is not running.
    RoutineHandle Start(Routine routine, const void* owner);
    // Stops the routine if it still runs and empties the handle. From inside the routine
    // itself, it goes on to its next co_await and stops there.
    void Stop(RoutineHandle& handle);
    // Stops every routine started with this owner.
    void StopAll(const void* owner);
    // Resumes every routine whose wait ends in this phase. The scene calls it at the end of
    // each physics step, after the behaviours' Update and at the end of the frame, after the
    // frame loop advanced the clock.
    void Resume(RoutinePhase phase);

    // Routines started and not yet finished or stopped.
    std::size_t RunningCount() const { return _runningCount; }

private:
    friend class RoutineWait;

    // Called as a routine suspends on a wait: false means it goes on at once.
    bool BeginWait(RoutineEntry& entry, const RoutineWait& wait);
    bool IsDue(RoutineEntry& entry, RoutinePhase phase);
    bool AskPredicate(RoutineEntry& entry);
    void Run(RoutineEntry& entry);
    void EndBusy(RoutineEntry& entry);
    void StopEntry(RoutineEntry& entry);
    void DestroyFrames(RoutineEntry& entry);
    void Compact();

    const Time& _time;
    // In start order. Entries of ended routines stay until the end of the next Resume pass,
    // so that passes and StopAll can walk the list by index while routines start others.
    std::vector<std::shared_ptr<RoutineEntry>> _entries;
    RoutineOwnerIndex _owners;  // the same entries by owner, pruned with _entries
    std::uint64_t _lastId = 0;
    std::size_t _runningCount = 0;
    std::size_t _endedCount = 0;         // listed entries whose frames are gone
    std::int64_t _physicsPasses = 0;     // Resume(PhysicsStep) calls so far
    std::int64_t _endOfFramePasses = 0;  // Resume(EndOfFrame) calls so far
    int _depth = 0;  // a pass or routine code (body, predicate, destructor) runs
    bool _destroying = false;
};

}  // namespace engine
