#pragma once

#include <coroutine>
#include <type_traits>

#include "engine/routine/RoutineHandOver.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"

namespace engine {

class Routine;
struct RoutineEntry;

// What a routine's co_await accepts (a Routine only as a temporary, since awaiting it
// consumes it).
template <class T>
concept RoutineOperand = std::is_same_v<std::remove_cvref_t<T>, RoutineWait> ||
    std::is_same_v<T, Routine> || std::is_same_v<std::remove_cvref_t<T>, RoutineHandle>;

// The coroutine side of a Routine. A routine's body starts suspended; the scheduler runs
// it when it is started, or the awaiting routine runs it when it is awaited. Every frame
// of a started routine, nested ones included, points at the scheduler's entry for it.
class RoutinePromise {
public:
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    auto final_suspend() const noexcept { return FinalAwaiter{}; }
    void return_void() const noexcept {}
    // Game code does not throw; an exception that reaches a routine's edge is a bug that
    // stops the program with its message.
    [[noreturn]] void unhandled_exception() const noexcept;

    // What a routine may await: the waits of Wait.h, another routine (run nested, to its
    // end) and the handle of a separately started routine. Awaiting a handle goes on at
    // once if that routine is not running, otherwise in the first resume pass, of any
    // phase, that reaches the waiting routine after the other one ended.
    const RoutineWait& await_transform(const RoutineWait& wait) const noexcept { return wait; }
    Routine&& await_transform(Routine&& child) const noexcept;
    RoutineWait await_transform(const RoutineHandle& other) const;
    template <class Other>
    requires(!RoutineOperand<Other>) void await_transform(Other&&) const {
        static_assert(!std::is_same_v<std::remove_cvref_t<Other>, Routine>,
                      "a nested routine is awaited as a temporary: co_await ChildRoutine() or "
                      "co_await std::move(routine)");
        static_assert(std::is_same_v<std::remove_cvref_t<Other>, Routine>,
                      "a routine can only co_await the waits of engine/routine/Wait.h, another "
                      "Routine or a RoutineHandle");
    }

    // Set when the frame joins a started routine; a nested frame also knows the frame that
    // awaits it, which continues when it ends.
    void Bind(RoutineEntry& entry, std::coroutine_handle<RoutinePromise> parent) noexcept {
        _entry = &entry;
        _parent = parent;
    }
    RoutineEntry& Entry() const;

private:
    // At the end of a nested routine the awaiting one continues at once, in the same phase,
    // unless the routine was stopped meanwhile. The end of a started routine returns to
    // whoever resumed it.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        RoutineHandOverResult await_suspend(
            std::coroutine_handle<RoutinePromise> ending) const noexcept;
        void await_resume() const noexcept {}
    };

    RoutineEntry* _entry = nullptr;
    std::coroutine_handle<RoutinePromise> _parent;
};

}  // namespace engine
