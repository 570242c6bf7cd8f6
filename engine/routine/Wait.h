#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/routine/RoutineHandle.h"

namespace engine {

class RoutinePromise;

// What a routine waits for at a co_await. Build one with the functions below; a routine
// may also keep one and await it again, or share it with other routines, since awaiting
// never changes it.
//
//   co_await WaitForSeconds(0.5f);
//   co_await Until([this] { return _door.IsOpen(); });
class RoutineWait {
public:
    enum class Kind : std::uint8_t {
        Seconds,      // game seconds, checked in the Frame phase
        Realtime,     // real seconds, checked in the Frame phase
        NextFrame,    // the next frame's Frame phase
        PhysicsStep,  // the next PhysicsStep phase
        EndOfFrame,   // the next EndOfFrame phase
        Predicate,    // checked at once, then in every Frame phase
        RoutineEnd,   // another routine has ended, checked in every phase
    };

    Kind GetKind() const { return _kind; }

    // The awaiter side: the scheduler decides whether the routine suspends. A routine
    // that was stopped while it ran suspends here for good.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<RoutinePromise> routine) const;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    friend class RoutinePromise;
    friend RoutineWait WaitForSeconds(float seconds);
    friend RoutineWait WaitForSecondsRealtime(float seconds);
    friend RoutineWait NextFrame();
    friend RoutineWait NextPhysicsStep();
    friend RoutineWait EndOfFrame();
    friend RoutineWait Until(std::function<bool()> predicate);
    friend RoutineWait While(std::function<bool()> predicate);

    explicit RoutineWait(Kind kind) : _kind(kind) {}

    Kind _kind;
    bool _resumeWhen = true;           // Predicate: the predicate value that ends the wait
    float _seconds = 0.0f;             // Seconds, Realtime: seconds to wait, <= 0 means a frame
    std::function<bool()> _predicate;  // Predicate
    RoutineHandle _target;             // RoutineEnd
};

// Resumes in the Frame phase of the first later frame whose game time (Time::time) is at
// least the time the wait began plus seconds. Zero or less waits for the next frame.
inline RoutineWait WaitForSeconds(float seconds) {
    RoutineWait wait(RoutineWait::Kind::Seconds);
    wait._seconds = seconds;
    return wait;
}

// As WaitForSeconds, in real time (Time::realtimeSinceStartup): it ignores the time scale,
// so it runs on while the game is paused.
inline RoutineWait WaitForSecondsRealtime(float seconds) {
    RoutineWait wait(RoutineWait::Kind::Realtime);
    wait._seconds = seconds;
    return wait;
}

// Resumes in the Frame phase of the next frame, never in the frame the wait began in.
inline RoutineWait NextFrame() {
    return RoutineWait(RoutineWait::Kind::NextFrame);
}

// Resumes at the end of the next physics step; a wait that begins at the end of a step
// skips to the following one.
inline RoutineWait NextPhysicsStep() {
    return RoutineWait(RoutineWait::Kind::PhysicsStep);
}

// Resumes at the end of this frame; a wait that begins at the end of a frame skips to the
// end of the next one.
inline RoutineWait EndOfFrame() {
    return RoutineWait(RoutineWait::Kind::EndOfFrame);
}

// Goes on at once if the predicate is already true; otherwise asks it again in every
// Frame phase and resumes in the first one where it is true.
inline RoutineWait Until(std::function<bool()> predicate) {
    RoutineWait wait(RoutineWait::Kind::Predicate);
    wait._predicate = std::move(predicate);
    wait._resumeWhen = true;
    return wait;
}

// As Until, resuming once the predicate is false.
inline RoutineWait While(std::function<bool()> predicate) {
    RoutineWait wait(RoutineWait::Kind::Predicate);
    wait._predicate = std::move(predicate);
    wait._resumeWhen = false;
    return wait;
}

}  // namespace engine
