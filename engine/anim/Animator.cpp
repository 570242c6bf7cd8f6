/*
 * Runs a state machine over controller data that several animators may share, while the values
 * that change sit in this component's own runtime record. Both the name-based calls and the frame
 * update go through Bind, which rebuilds that record when the controller pointer differs from the
 * one last bound. Update then advances the time, gathers the event marks passed, takes at most one
 * transition and only after that raises its events. Setters don't move the state themselves: they
 * store a value and clear the settled flag, so the next Update tests the transitions again.
 */
#include "engine/anim/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine {

namespace {

using Controller = AnimatorController;

const std::string kNoState;

// A zero length would divide by zero, so such a state stays at 0 however long it lasts.
float Normalized(float seconds, const Controller::State& state) {
    return state.length > 0.0f ? seconds / state.length : 0.0f;
}

// Values of all types are kept as doubles, so one comparison serves them: a bool or trigger is 1
// or 0. Equality is exact, with no tolerance.
bool Passes(const Controller::Condition& condition, double value) {
    switch (condition.mode) {
        case Controller::ConditionMode::True:
        case Controller::ConditionMode::Trigger:
            return value != 0.0;
        case Controller::ConditionMode::False:
            return value == 0.0;
        case Controller::ConditionMode::Greater:
            return value > condition.value;
        case Controller::ConditionMode::Less:
            return value < condition.value;
        case Controller::ConditionMode::Equals:
            return value == condition.value;
        case Controller::ConditionMode::NotEqual:
            return value != condition.value;
    }
    return false;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controllerData)
    : controller(std::move(controllerData)) {}

// Binding here makes the reset happen at once; assigning the field alone delays it to the next
// call that binds. Passing the controller already bound resets nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controllerData) {
    controller = std::move(controllerData);
    Bind();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int index = Lookup(name, ParameterType::Bool, "SetBool"); index >= 0) {
        Write(index, value ? 1.0 : 0.0);
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int index = Lookup(name, ParameterType::Int, "SetInteger"); index >= 0) {
        Write(index, static_cast<double>(value));
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int index = Lookup(name, ParameterType::Float, "SetFloat"); index >= 0) {
        Write(index, static_cast<double>(value));
    }
}

// The trigger stays set across frames until a transition that tests it is taken, ResetTrigger
// clears it or another controller is bound. Setting it twice before that counts as once.
void Animator::SetTrigger(std::string_view name) {
    if (const int index = Lookup(name, ParameterType::Trigger, "SetTrigger"); index >= 0) {
        Write(index, 1.0);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int index = Lookup(name, ParameterType::Trigger, "ResetTrigger"); index >= 0) {
        Write(index, 0.0);
    }
}

bool Animator::GetBool(std::string_view name) const {
    const int index = Lookup(name, ParameterType::Bool, "GetBool");
    return index >= 0 && _runtime->values[static_cast<std::size_t>(index)] != 0.0;
}

// The int went into a double, which holds it exactly, so the cast gives back the number that was
// set.
int Animator::GetInteger(std::string_view name) const {
    const int index = Lookup(name, ParameterType::Int, "GetInteger");
    return index >= 0 ? static_cast<int>(_runtime->values[static_cast<std::size_t>(index)]) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int index = Lookup(name, ParameterType::Float, "GetFloat");
    return index >= 0 ? static_cast<float>(_runtime->values[static_cast<std::size_t>(index)])
                      : 0.0f;
}

bool Animator::GetTrigger(std::string_view name) const {
    const int index = Lookup(name, ParameterType::Trigger, "GetTrigger");
    return index >= 0 && _runtime->values[static_cast<std::size_t>(index)] != 0.0;
}

// The reference points into the controller's own data, or at the shared empty name, so it must not
// be kept across a change of controller.
const std::string& Animator::CurrentState() const {
    const AnimatorController* data = Bind();
    return data ? data->States()[static_cast<std::size_t>(_runtime->state)].name : kNoState;
}

float Animator::NormalizedTime() const {
    const AnimatorController* data = Bind();
    return data ? Normalized(_runtime->seconds,
                             data->States()[static_cast<std::size_t>(_runtime->state)])
                : 0.0f;
}

float Animator::StateSeconds() const {
    return Bind() ? _runtime->seconds : 0.0f;
}

// One frame's step. The order matters: events are gathered against the state that was playing,
// before a transition can replace it, and handlers run last because they may call back into this
// animator.
void Animator::Update() {
    const AnimatorController* data = Bind();
    if (!data) {
        return;
    }
    Runtime& run = *_runtime;
    const AnimatorController::State& state = data->States()[static_cast<std::size_t>(run.state)];
    const float before = Normalized(run.seconds, state);
    run.seconds += GetScene().GetTime().deltaTime;
    const float after = Normalized(run.seconds, state);

    std::vector<std::string> fired;
    CollectEvents(state, before, after, fired);
    // Cleared only after the marks are gathered, since CollectEvents reads it to decide whether a
    // mark at the very start counts.
    run.entering = false;

    // Names are copied before anything is raised: a handler may set parameters or even swap
    // the controller, and the events of this frame must still read as they happened.
    std::string previous;
    std::string next;
    // Example: settled at 0.6 with exit times 0.5 and 1.0, wakeAt is 1.0, so frames at 0.7 and 0.9
    // skip the search unless a parameter changes.
    const bool check = !run.settled || after >= run.wakeAt;
    const std::span<const int> candidates =
        check ? std::span<const int>(data->TransitionsFrom(run.state)) : std::span<const int>();
    // Candidates come in file order and the first that holds wins, so the order in the file is the
    // priority.
    for (const int index : candidates) {
        const AnimatorController::Transition& transition =
            data->Transitions()[static_cast<std::size_t>(index)];
        if (!Holds(transition, after)) {
            continue;
        }
        // Only the triggers tested by the transition taken are used up; others stay set for later.
        // Writing directly is enough here, as the settled flag is worked out again below.
        for (const AnimatorController::Condition& condition : transition.conditions) {
            if (condition.mode == AnimatorController::ConditionMode::Trigger) {
                run.values[static_cast<std::size_t>(condition.parameter)] = 0.0;
            }
        }
        previous = state.name;
        run.state = transition.to;
        // Time beyond the exit point isn't carried over: the new state starts at 0 and first
        // advances in the next Update.
        run.seconds = 0.0f;
        run.entering = true;
        next = data->States()[static_cast<std::size_t>(run.state)].name;
        break;
    }
    // An empty next name means no transition was taken, which works because the reader refuses
    // empty state names. This must stay ahead of the handlers: a parameter they change clears the
    // flag, and setting it afterwards would lose that wake-up.
    run.settled = check ? next.empty() : run.settled;
    if (check && run.settled) {
        run.wakeAt = NextExitTime(*data, run.state, after);
    }

    for (const std::string& name : fired) {
        OnAnimationEvent(name);
    }
    if (!next.empty()) {
        OnStateChanged(previous, next);
    }
}

// Gives the bound controller, or null when there is none, after rebuilding the runtime if the
// field was changed. Callers must bind before they index the values or the states.
const AnimatorController* Animator::Bind() const {
    Runtime& run = *_runtime;
    if (run.bound != controller) {
        // Holding the controller here keeps its indices valid even if the field is
        // re-pointed at another one that happens to reuse the address.
        run.bound = controller;
        run.values.clear();
        run.warned.clear();
        run.seconds = 0.0f;
        run.entering = true;
        run.settled = false;
        run.state = controller ? controller->DefaultState() : -1;
        if (controller) {
            // Values are pushed in the order of the parameters, so an index from FindParameter is
            // also the index of the value.
            for (const AnimatorController::Parameter& parameter : controller->Parameters()) {
                run.values.push_back(parameter.defaultValue);
            }
        }
    }
    return run.bound.get();
}

int Animator::Lookup(std::string_view name, ParameterType type, std::string_view operation) const {
    const AnimatorController* data = Bind();
    if (!data) {
        Warn(name,
             fmt::format("{}('{}') ignored: the animator has no controller", operation, name));
        return -1;
    }
    const int index = data->FindParameter(name);
    if (index < 0) {
        Warn(name, fmt::format("{}('{}') ignored: {} has no parameter '{}'", operation, name,
                               data->SourceName(), name));
        return -1;
    }
    const ParameterType actual = data->Parameters()[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        Warn(name, fmt::format("{}('{}') ignored: '{}' is a {} parameter", operation, name, name,
                               Controller::TypeName(actual)));
        return -1;
    }
    return index;
}

// Repeats are told apart by name alone, so a second kind of mistake with the same name stays quiet
// until another controller is bound.
void Animator::Warn(std::string_view name, std::string_view message) const {
    std::vector<std::string>& warned = _runtime->warned;
    if (std::find(warned.begin(), warned.end(), name) != warned.end()) {
        return;
    }
    warned.emplace_back(name);
    if (IsAttached()) {
        GetScene().GetLog().Warning(
            fmt::format("Animator on '{}': {}", GetGameObject().GetName(), message));
    }
}

// Storing an equal value leaves the animator settled, so code that sets the same bool each frame
// doesn't cause a new search.
void Animator::Write(int index, double value) {
    double& stored = _runtime->values[static_cast<std::size_t>(index)];
    if (stored != value) {
        stored = value;
        _runtime->settled = false;
    }
}

float Animator::NextExitTime(const AnimatorController& data, int state, float normalized) {
    float soonest = std::numeric_limits<float>::infinity();
    for (const int index : data.TransitionsFrom(state)) {
        const AnimatorController::Transition& transition =
            data.Transitions()[static_cast<std::size_t>(index)];
        // Strictly later: an exit time already reached was tested in this check and its transition
        // failed on a condition, which only a parameter change can alter. With none left the
        // result is infinity, which no time reaches.
        if (transition.hasExitTime && transition.exitTime > normalized) {
            soonest = std::min(soonest, transition.exitTime);
        }
    }
    return soonest;
}

// Exit time and conditions must all hold. The time isn't wrapped, so an exit time of 1.5 means
// halfway through the second pass.
bool Animator::Holds(const AnimatorController::Transition& transition, float normalized) const {
    if (transition.hasExitTime && normalized < transition.exitTime) {
        return false;
    }
    for (const AnimatorController::Condition& condition : transition.conditions) {
        if (!Passes(condition, _runtime->values[static_cast<std::size_t>(condition.parameter)])) {
            return false;
        }
    }
    return true;
}

void Animator::CollectEvents(const AnimatorController::State& state, float from, float to,
                             std::vector<std::string>& fired) const {
    if (state.events.empty()) {
        return;
    }
    // Each mark happens once per pass: at pass + time for a looping state, once for the
    // others. The window is (from, to], closed at the start while the state is being
    // entered, so a mark at time 0 is not lost.
    const bool entering = _runtime->entering;
    std::vector<std::pair<float, const std::string*>> due;
    // Example for a looping state: going from 0.9 to 1.2 covers passes 0 and 1, so marks at 0.95
    // and 0.1 fall at 0.95 and 1.1 and both are due.
    const int firstPass = state.loop ? static_cast<int>(std::floor(from)) : 0;
    const int lastPass = state.loop ? static_cast<int>(std::floor(to)) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimatorController::EventMark& mark : state.events) {
            const float at = static_cast<float>(pass) + mark.time;
            if ((at > from || (entering && at == from)) && at <= to) {
                due.emplace_back(at, &mark.name);
            }
        }
    }
    // Marks may be listed in any order within a state, so they are sorted by moment; the stable
    // sort keeps pass and file order for equal ones.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : due) {
        fired.push_back(*entry.second);
    }
}

}  // namespace engine
