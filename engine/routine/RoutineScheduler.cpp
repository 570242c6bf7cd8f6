#include "engine/routine/RoutineScheduler.h"

#include <utility>

#include "engine/core/Assert.h"
#include "engine/routine/RoutineEntry.h"
#include "engine/routine/RoutineHandOver.h"

namespace engine {

using Kind = RoutineWait::Kind;

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) {}

RoutineScheduler::~RoutineScheduler() {
    ENGINE_ASSERT(_depth == 0, "a RoutineScheduler was destroyed from inside one of its routines");
    // Set before any frame is destroyed, so that a destructor calling Start meets the assertion
    // there.
    _destroying = true;
    for (std::size_t i = _entries.size(); i > 0; --i) {
        StopEntry(*_entries[i - 1]);
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    ENGINE_ASSERT(routine.IsValid(),
                  "Start was given an empty Routine (moved from or already started)");
    ENGINE_ASSERT(!_destroying, "a routine was started while its scheduler is being destroyed");

    auto entry = std::make_shared<RoutineEntry>();
    entry->scheduler = this;
    entry->id = ++_lastId;
    entry->owner = owner;
    const std::coroutine_handle<RoutinePromise> frame = routine.Release();
    frame.promise().Bind(*entry, {});
    entry->root = frame;
    entry->leaf = frame;
    _entries.push_back(entry);
    _owners.Add(*entry);
    ++_runningCount;

    RoutineHandle handle(entry);
    Run(*entry);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
    const std::shared_ptr<RoutineEntry> entry = handle._entry.lock();
    // The handle may live in a frame that stopping destroys, so it is emptied first.
    handle.Reset();
    if (!entry) {
        return;
    }
    ENGINE_ASSERT(entry->scheduler == this,
                  "Stop was given the handle of a routine from another scheduler");
    StopEntry(*entry);
}

void RoutineScheduler::StopAll(const void* owner) {
    if (_runningCount == 0) {
        return;
    }
    const RoutineOwnerIndex::Group* group = _owners.Find(owner);
    if (group == nullptr) {
        return;
    }
    // By index, up to the count at the call: destructors in the stopped frames may start
    // routines, which only append, and those are not stopped by this call.
    const std::size_t count = group->size();
    for (std::size_t i = 0; i < count; ++i) {
        StopEntry(*(*group)[i]);
    }
}

void RoutineScheduler::Resume(RoutinePhase phase) {
    ENGINE_ASSERT(_depth == 0,
                  "RoutineScheduler::Resume was called from inside a routine; only the scene "
                  "drives the phases");
    if (phase == RoutinePhase::PhysicsStep) {
        // Counted before the walk: a wait marked 4 is due in pass 5, while one that begins during
        // pass 5 is marked 5 and holds until pass 6.
        ++_physicsPasses;
    } else if (phase == RoutinePhase::EndOfFrame) {
        ++_endOfFramePasses;
    }

    // Routines started during the pass are appended past count and wait for the next one.
    ++_depth;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *_entries[i];
        if (entry.state == RoutineState::Running && IsDue(entry, phase)) {
            Run(entry);
        }
    }
    --_depth;
    // Entries may leave the list now that the walk is over; removing them earlier would shift the
    // indexes under it.
    Compact();
}

bool RoutineScheduler::BeginWait(RoutineEntry& entry, const RoutineWait& wait) {
    if (entry.state != RoutineState::Running) {
        // Stopped while it ran: it suspends here for good and whoever resumed it destroys it.
        return true;
    }
    switch (wait._kind) {
        case Kind::Seconds:
            entry.mark = _time.frameCount;
            // At time 10 in frame 600, a wait of 0.5 gets deadline 10.5. A wait of 0 gets deadline
            // 10, already reached, and the mark of 600 holds it until frame 601.
            entry.deadline = _time.time + wait._seconds;
            break;
        case Kind::Realtime:
            entry.mark = _time.frameCount;
            entry.deadline = _time.realtimeSinceStartup + wait._seconds;
            break;
        case Kind::NextFrame:
            entry.mark = _time.frameCount;
            break;
        case Kind::PhysicsStep:
            entry.mark = _physicsPasses;
            break;
        case Kind::EndOfFrame:
            entry.mark = _endOfFramePasses;
            break;
        case Kind::Predicate: {
            ENGINE_ASSERT(static_cast<bool>(wait._predicate),
                          "Until or While was given an empty predicate");
            // Asked while Run still has the entry marked busy, so a stop from the predicate
            // changes the state but leaves this frame alive.
            const bool ended = wait._predicate() == wait._resumeWhen;
            if (entry.state != RoutineState::Running) {
                return true;  // the predicate stopped its own routine
            }
            if (ended) {
                return false;
            }
            break;
        }
        case Kind::RoutineEnd: {
            const std::shared_ptr<const RoutineEntry> target = wait._target._entry.lock();
            ENGINE_ASSERT(target.get() != &entry,
                          "a routine awaits its own handle and would wait forever");
            // An empty handle, or one whose entry is gone, counts as ended, so the routine goes on
            // without suspending.
            if (!target || target->state != RoutineState::Running) {
                return false;
            }
            break;
        }
    }
    entry.kind = wait._kind;
    entry.wait = &wait;
    return true;
}

bool RoutineScheduler::IsDue(RoutineEntry& entry, RoutinePhase phase) {
    switch (entry.kind) {
        case Kind::Seconds:
            // The frame test makes a wait of zero seconds last until the next frame.
            return phase == RoutinePhase::Frame && _time.frameCount > entry.mark &&
                   _time.time >= entry.deadline;
        case Kind::Realtime:
            return phase == RoutinePhase::Frame && _time.frameCount > entry.mark &&
                   _time.realtimeSinceStartup >= entry.deadline;
        case Kind::NextFrame:
            return phase == RoutinePhase::Frame && _time.frameCount > entry.mark;
        case Kind::PhysicsStep:
            return phase == RoutinePhase::PhysicsStep && _physicsPasses > entry.mark;
        case Kind::EndOfFrame:
            return phase == RoutinePhase::EndOfFrame && _endOfFramePasses > entry.mark;
        case Kind::Predicate:
            return phase == RoutinePhase::Frame && AskPredicate(entry);
        case Kind::RoutineEnd:
            // Start order matters here: if the target at index 2 ends in this pass, a waiter at
            // index 5 goes on in the same pass, but one at index 1 waits for the next.
            return !entry.wait->_target.IsRunning();
    }
    return false;
}

bool RoutineScheduler::AskPredicate(RoutineEntry& entry) {
    // The predicate is the routine's own code: it may stop the routine, or others.
    entry.busy = true;
    ++_depth;
    // Being busy keeps the frame that holds the wait alive through this line, even if the
    // predicate stops its own routine.
    const bool ended = entry.wait->_predicate() == entry.wait->_resumeWhen;
    --_depth;
    EndBusy(entry);
    // EndBusy may just have destroyed the frames, so the state is tested again before Resume is
    // told to run the routine.
    return ended && entry.state == RoutineState::Running;
}

void RoutineScheduler::Run(RoutineEntry& entry) {
    entry.busy = true;
    ++_depth;
    entry.wait = nullptr;
    // Without tail calls a hand-over returns here and the next frame is resumed in turn.
    do {
        entry.handOver = false;
        const std::coroutine_handle<> leaf = entry.leaf;
        leaf.resume();
    } while (kRoutineHandOverByLoop && entry.handOver && entry.state == RoutineState::Running);
    --_depth;
    EndBusy(entry);
}

void RoutineScheduler::EndBusy(RoutineEntry& entry) {
    entry.busy = false;
    // A routine stopped while running may still reach its end; it stays Stopped, since StopEntry
    // has already lowered the running count.
    if (entry.state == RoutineState::Running && entry.root.done()) {
        entry.state = RoutineState::Finished;
        --_runningCount;
    }
    if (entry.state != RoutineState::Running) {
        DestroyFrames(entry);
    }
}

// A second stop returns early, so the running count drops once per routine. For a busy entry the
// frames are left to EndBusy, since destroying them here would pull them from under running code.
void RoutineScheduler::StopEntry(RoutineEntry& entry) {
    if (entry.state != RoutineState::Running) {
        return;
    }
    entry.state = RoutineState::Stopped;
    --_runningCount;
    if (!entry.busy) {
        DestroyFrames(entry);
    }
}

void RoutineScheduler::DestroyFrames(RoutineEntry& entry) {
    if (!entry.root) {
        return;
    }
    const std::coroutine_handle<> root = std::exchange(entry.root, {});
    entry.leaf = {};
    entry.wait = nullptr;
    // Destroying the started frame destroys the nested routine it awaits before its own
    // locals, so the chain goes innermost first. The destructors are game code too.
    entry.busy = true;
    ++_depth;
    root.destroy();
    --_depth;
    entry.busy = false;
    ++_endedCount;
    _owners.MarkEnded(entry.owner);
}

void RoutineScheduler::Compact() {
    if (_endedCount == 0) {
        return;
    }
    // The index reads the ended entries, so it goes first, while _entries keeps them alive.
    _owners.Prune();
    std::erase_if(_entries,
                  [](const std::shared_ptr<RoutineEntry>& entry) { return !entry->root; });
    _endedCount = 0;
}

}  // namespace engine
