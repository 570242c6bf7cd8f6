#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"

namespace engine {

// Runs an AnimatorController on an object: holds the parameter values, the current state and
// the time in it, and once per frame moves the time on, reports the animation events it
// passed and takes the first transition whose conditions hold.
//
// Game code sets parameters by name. A name the controller does not have (or of another
// type) is a data mistake, not a crash: it is reported once per name as a warning in the
// scene's log, the set is ignored and a get answers false / 0.
class Animator final : public Cloneable<Animator> {
public:
    // The state machine to run; shared, read-only. Replacing it (here or with SetController)
    // puts every parameter back to its default and the animator into the default state.
    std::shared_ptr<const AnimatorController> controller;

    // previous state, new state
    Event<const std::string&, const std::string&> OnStateChanged;
    // The name of an event mark the current state's time has just passed, e.g.
    // "AnimationAction_Event"; the relays on the object subscribe.
    Event<const std::string&> OnAnimationEvent;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controllerData);

    void SetController(std::shared_ptr<const AnimatorController> controllerData);

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // Whether the trigger is set and waiting for a transition to consume it.
    bool GetTrigger(std::string_view name) const;

    // The current state's name; empty without a controller.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view name) const { return CurrentState() == name; }
    // Time in the current state over its length. It is not wrapped: for a looping state the
    // whole part counts the passes played. 0 for a state without a length.
    float NormalizedTime() const;
    // Seconds since the current state was entered.
    float StateSeconds() const;

    void Update() override;

private:
    using ParameterType = AnimatorController::ParameterType;

    // Run-time state, rebuilt whenever the controller changes. Reads may bind too, hence
    // mutable; a copy of the component starts unbound, in the default state.
    struct Runtime {
        std::shared_ptr<const AnimatorController> bound;
        std::vector<double> values;
        int state = -1;
        float seconds = 0.0f;
        bool entering = true;  // no time has passed in the state yet
        // After a check found no transition out of the state that holds, none can until a
        // parameter changes or the state's time reaches the next exit time: conditions read
        // only the parameters, and the time in a state only grows. Until then the check is
        // skipped (most people stand in one state for seconds at a time).
        bool settled = false;
        float wakeAt = 0.0f;  // the normalized time of that next exit time
        std::vector<std::string> warned;
    };

    const AnimatorController* Bind() const;
    // The parameter's index if the controller has it with this type, or -1 after a warning.
    int Lookup(std::string_view name, ParameterType type, std::string_view operation) const;
    void Warn(std::string_view name, std::string_view message) const;
    bool Holds(const AnimatorController::Transition& transition, float normalized) const;
    // Writes a parameter's value; a changed value has the transitions checked again.
    void Write(int index, double value);
    // The soonest exit time later than `normalized` among the transitions out of the state.
    static float NextExitTime(const AnimatorController& data, int state, float normalized);
    void CollectEvents(const AnimatorController::State& state, float from, float to,
                       std::vector<std::string>& fired) const;

    mutable NotCloned<Runtime> _runtime;
};

}  // namespace engine
