#pragma once

#include <coroutine>
#include <utility>

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutinePromise.h"
#include "engine/routine/Wait.h"

namespace engine {

// The return type of a routine: a member function named ...Routine that co_awaits waits.
//
//   Routine Banknote::FlyRoutine() {
//       co_await WaitForSeconds(0.3f);
//       co_await HopRoutine();        // runs to its end, then this one goes on
//       ...
//   }
//
// Calling the function runs nothing yet: the Routine owns the suspended body until it is
// handed to Behaviour::StartRoutine (or awaited by another routine); one that is dropped
// instead is destroyed without running.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False once handed over (started or awaited) or moved from.
    bool IsValid() const { return static_cast<bool>(_frame); }

    // co_await on a routine: runs it at once as part of the awaiting routine, which goes
    // on, in the same phase, when it ends. Stopping the awaiting routine stops it too.
    class Awaiter;
    Awaiter operator co_await() && noexcept;

private:
    friend class RoutinePromise;
    friend class RoutineScheduler;

    explicit Routine(std::coroutine_handle<RoutinePromise> frame) noexcept : _frame(frame) {}
    std::coroutine_handle<RoutinePromise> Release() noexcept { return std::exchange(_frame, {}); }

    std::coroutine_handle<RoutinePromise> _frame;
};

// What co_await on a Routine suspends on.
class Routine::Awaiter {
public:
    explicit Awaiter(Routine child) noexcept : _child(std::move(child)) {}
    bool await_ready() const noexcept { return false; }
    RoutineHandOverResult await_suspend(std::coroutine_handle<RoutinePromise> parent) const;
    void await_resume() const noexcept {}

private:
    // Owns the child frame until the co_await expression ends, so that a parent destroyed
    // mid-wait destroys its child first.
    Routine _child;
};

inline Routine::Awaiter Routine::operator co_await() && noexcept {
    return Awaiter(std::move(*this));
}

inline Routine RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

inline Routine&& RoutinePromise::await_transform(Routine&& child) const noexcept {
    return std::move(child);
}

}  // namespace engine
