#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// The state machine an Animator runs: named parameters, states and the transitions between
// them. It is plain data, loaded once and shared (read-only) by every animator that uses it.
//
// File format (one JSON object; an "about" text is allowed on any object and ignored):
//   "parameters": [{"name": "walk", "type": "bool" | "int" | "float" | "trigger",
//                   "default": false | 0 | 0.0}]          default optional (false / 0)
//   "defaultState": "idle"                                 optional; the first state
//   "states": [{"name": "idle",
//               "clip": "Idle", "length": 2.0, "loop": true,   all three optional
//               "events": [{"name": "AnimationAction_Event", "time": 0.5}]}]
//   "transitions": [{"from": "idle" | "any", "to": "walk",
//                    "exitTime": 0.9,                      optional, fraction of the length
//                    "conditions": [{"parameter": "walk", "mode": "true"},
//                                   {"parameter": "workId", "mode": "equals", "value": 0},
//                                   {"parameter": "changeState", "mode": "trigger"}]}]
// Modes: "true" and "false" for bools; "greater", "less", "equals" and "notEqual" with a
// "value" for ints and floats (an int's value must be whole); "trigger" for triggers.
// A transition needs at least one condition or an exit time; exit times need a named
// "from" state that has a length. Unknown keys are mistakes, so a misspelt field fails
// the load instead of being ignored.
class AnimatorController {
public:
    enum class ParameterType { Bool, Int, Float, Trigger };
    enum class ConditionMode { True, False, Greater, Less, Equals, NotEqual, Trigger };

    // The "from" of a transition that may leave any state.
    static constexpr int kAnyState = -1;

    struct Parameter {
        std::string name;  // unique in the controller
        ParameterType type = ParameterType::Bool;
        // The starting value: 0 or 1 for bools and triggers, a whole number for ints.
        double defaultValue = 0.0;
    };

    struct EventMark {
        std::string name;   // what OnAnimationEvent reports, e.g. "AnimationAction_Event"
        float time = 0.0f;  // normalized time in the state, 0..1
    };

    struct State {
        std::string name;     // unique in the controller
        std::string clip;     // the clip the front end shows; may be empty
        float length = 0.0f;  // seconds of one pass, >= 0; 0 for a state without timing
        bool loop = false;    // a looping state repeats its passes (and events) until left
        std::vector<EventMark> events;  // in file order
    };

    struct Condition {
        int parameter = 0;                         // index into Parameters()
        ConditionMode mode = ConditionMode::True;  // must fit the parameter's type
        double value = 0.0;  // the threshold of comparisons; whole for int parameters
    };

    struct Transition {
        int from = kAnyState;      // index into States(), or kAnyState
        int to = 0;                // index into States()
        bool hasExitTime = false;  // whether exitTime applies
        float exitTime = 0.0f;     // normalized time in the from state, >= 0 (1.5: mid second pass)
        std::vector<Condition> conditions;  // all must hold; triggers among them are consumed
    };

    // "bool", "int", "float" or "trigger", as the file spells them.
    static const char* TypeName(ParameterType type);

    // Reads a controller; a failure names sourceName and the JSON path of the first mistake.
    static Result<AnimatorController> FromJson(const nlohmann::json& document,
                                               std::string_view sourceName);
    // Reads a controller file; the path is the source name in messages.
    static Result<AnimatorController> Load(const std::filesystem::path& path);

    const std::string& SourceName() const { return _sourceName; }
    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    // In file order, which is the order the animator tries them in.
    const std::vector<Transition>& Transitions() const { return _transitions; }
    // Indices into Transitions() of those that may leave the state (from it, or from any
    // state to another one), in file order.
    const std::vector<int>& TransitionsFrom(int state) const {
        return _transitionsFrom[static_cast<std::size_t>(state)];
    }
    int DefaultState() const { return _defaultState; }

    // Indices by name, or -1.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    class Reader;

    std::string _sourceName;
    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::vector<std::vector<int>> _transitionsFrom;  // per state
    int _defaultState = 0;
};

}  // namespace engine
