#include "engine/routine/Routine.h"

#include "engine/core/Assert.h"
#include "engine/routine/RoutineEntry.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_frame) {
            _frame.destroy();
        }
        _frame = std::exchange(other._frame, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_frame) {
        _frame.destroy();
    }
}

RoutineHandOverResult Routine::Awaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> parent) const {
    ENGINE_ASSERT(_child.IsValid(), "co_await on an empty Routine (moved from or already started)");
    RoutineEntry& entry = parent.promise().Entry();
    if (entry.state != RoutineState::Running) {
        // Stopped from inside: the child never starts and the parent stays parked until
        // whoever resumed it destroys the chain.
        return HandBack();
    }
    _child._frame.promise().Bind(entry, parent);
    return HandOverTo(entry, _child._frame);
}

}  // namespace engine
