/*
 * Builds a state machine from JSON and refuses a document with a mistake in it, so the animator
 * can use its indices without checking them again. Load reads and parses the file, then FromJson
 * has the Reader fill a fresh controller and works out which transitions may leave each state. The
 * Reader goes through parameters, states, default state and transitions in that order, because
 * later sections name things from earlier ones and the names are turned into indices on the spot.
 * The first mistake ends the reading and comes back as a failed Result that names the source and
 * the place in the document.
 */
#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace engine {

namespace {

using json = nlohmann::json;
using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// The word a transition gives as its 'from' to start in whichever state is current. No state may
// bear this name, or the two meanings would clash.
constexpr std::string_view kAny = "any";

// Extends the path used in error messages: from "/states/1" and "events" comes "/states/1/events".
// An empty path stands for the root, so the result still starts with a slash.
std::string Child(const std::string& path, std::string_view key) {
    return fmt::format("{}/{}", path, key);
}

std::string Child(const std::string& path, std::size_t index) {
    return fmt::format("{}/{}", path, index);
}

// Keeps modes to the types they make sense for. It matters most for Trigger: the animator sets the
// tested parameter to 0 when it takes the transition, which would wipe a number or a bool.
bool ModeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::True:
        case ConditionMode::False:
            return type == ParameterType::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less:
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            return type == ParameterType::Int || type == ParameterType::Float;
        case ConditionMode::Trigger:
            return type == ParameterType::Trigger;
    }
    // Reached only by a value outside the enumeration; the switch covers the named modes.
    return false;
}

// The comparison modes need a number to compare with; true, false and trigger carry their whole
// meaning in the mode.
bool ModeHasValue(ConditionMode mode) {
    return mode != ConditionMode::True && mode != ConditionMode::False &&
           mode != ConditionMode::Trigger;
}

}  // namespace

// Walks the document and stops at the first mistake, remembering where it was.
class AnimatorController::Reader {
public:
    // Keeps a reference and a view, not copies, so the controller and the source text must outlive
    // the reader.
    Reader(AnimatorController& out, std::string_view source) : _out(out), _source(source) {}

    // Empty until a read has failed.
    const std::string& Error() const { return _error; }

    // On false the controller may be half filled, and the caller must drop it.
    bool Read(const json& document) {
        const std::string root;
        if (!IsObject(document, root) ||
            !CheckKeys(document, root, {"parameters", "defaultState", "states", "transitions"})) {
            return false;
        }
        // The && chain fixes the order and stops at the first failure. The default state is looked
        // up among the states, and transitions need both states and parameters to be there
        // already.
        return ReadParameters(document) && ReadStates(document) && ReadDefaultState(document) &&
               ReadTransitions(document);
    }

private:
    // Returns false in every case, so a check can be written as "condition || Fail(...)" and its
    // result passed straight up. A message reads like "door.json: /states/0/name: expected a
    // non-empty text".
    bool Fail(const std::string& path, std::string message) {
        _error = fmt::format("{}: {}: {}", _source, path.empty() ? "/" : path, message);
        return false;
    }

    bool IsObject(const json& value, const std::string& path) {
        return value.is_object() || Fail(path, "expected an object");
    }

    // Refuses unknown keys, so a misspelt optional field such as "lop" is reported and not
    // silently left at its default. An "about" key is accepted in any object checked here and its
    // content is not read.
    bool CheckKeys(const json& object, const std::string& path,
                   std::initializer_list<std::string_view> allowed) {
        for (const auto& [key, value] : object.items()) {
            bool known = key == "about";
            for (std::string_view name : allowed) {
                known = known || key == name;
            }
            if (!known) {
                return Fail(Child(path, key), "unknown field");
            }
        }
        return true;
    }

    // An array member, or an empty one when absent and optional.
    bool Array(const json& object, std::string_view key, const std::string& path, bool required,
               const json*& found) {
        // Static because the caller keeps a pointer to it after this function returns.
        static const json kEmpty = json::array();
        auto it = object.find(key);
        if (it == object.end()) {
            // The pointer is set even when the field is missing, so with an optional array the
            // caller's loop simply runs zero times.
            found = &kEmpty;
            return !required || Fail(path, fmt::format("missing field '{}'", key));
        }
        found = &*it;
        return it->is_array() || Fail(Child(path, key), "expected an array");
    }

    // Leaves the output alone on failure. Empty text is refused, which the animator relies on: it
    // takes an empty state name to mean that no transition happened.
    bool String(const json& object, std::string_view key, const std::string& path,
                std::string& out) {
        auto it = object.find(key);
        if (it == object.end()) {
            return Fail(path, fmt::format("missing field '{}'", key));
        }
        // The type test must come first, as asking for a string reference on another type throws.
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            return Fail(Child(path, key), "expected a non-empty text");
        }
        out = it->get<std::string>();
        return true;
    }

    // Only absence is excused; a field that is there must still be a non-empty text.
    bool OptionalString(const json& object, std::string_view key, const std::string& path,
                        std::string& out) {
        return object.find(key) == object.end() || String(object, key, path, out);
    }

    // Reports through the flag whether the field was there, since the value alone can't tell a
    // missing field from one that gives the default. When absent, the output keeps what it had.
    bool OptionalNumber(const json& object, std::string_view key, const std::string& path,
                        float& out, bool& present) {
        auto it = object.find(key);
        present = it != object.end();
        if (!present) {
            return true;
        }
        if (!it->is_number()) {
            return Fail(Child(path, key), "expected a number");
        }
        out = it->get<float>();
        return true;
    }

    // Only JSON true and false pass; 0 and 1 are refused.
    bool OptionalBool(const json& object, std::string_view key, const std::string& path,
                      bool& out) {
        auto it = object.find(key);
        if (it == object.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            return Fail(Child(path, key), "expected true or false");
        }
        out = it->get<bool>();
        return true;
    }

    // A parameter's position in this list becomes its index, used by the conditions and by the
    // animator's value array.
    bool ReadParameters(const json& document) {
        const json* list = nullptr;
        if (!Array(document, "parameters", "", false, list)) {
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            const std::string path = Child("/parameters", i);
            Parameter parameter;
            std::string type;
            // The steps run left to right and depend on it: the default can be checked only once
            // the type is known.
            if (!IsObject(entry, path) || !CheckKeys(entry, path, {"name", "type", "default"}) ||
                !String(entry, "name", path, parameter.name) ||
                !String(entry, "type", path, type) || !ParseType(type, path, parameter.type) ||
                !ReadDefault(entry, path, parameter)) {
                return false;
            }
            // Looks among the parameters read so far, so the error points at the second of a pair.
            // Lookup by name finds the first match, and a duplicate could not be reached.
            if (_out.FindParameter(parameter.name) >= 0) {
                return Fail(Child(path, "name"),
                            fmt::format("parameter '{}' is declared twice", parameter.name));
            }
            _out._parameters.push_back(std::move(parameter));
        }
        return true;
    }

    // Compares with TypeName, so the spelling in files and in messages comes from one place. A new
    // type has to be added to this list as well, or files can't use it.
    bool ParseType(const std::string& type, const std::string& path, ParameterType& out) {
        for (ParameterType candidate : {ParameterType::Bool, ParameterType::Int,
                                        ParameterType::Float, ParameterType::Trigger}) {
            if (type == TypeName(candidate)) {
                out = candidate;
                return true;
            }
        }
        return Fail(Child(path, "type"),
                    fmt::format("unknown type '{}' (bool, int, float or trigger)", type));
    }

    // Defaults of all types end up in one double. Without the field the parameter keeps the value
    // it was constructed with.
    bool ReadDefault(const json& entry, const std::string& path, Parameter& parameter) {
        auto it = entry.find("default");
        if (it == entry.end()) {
            return true;
        }
        const std::string at = Child(path, "default");
        switch (parameter.type) {
            // A trigger may default to true, in which case it is already set when the animator
            // binds the controller.
            case ParameterType::Bool:
            case ParameterType::Trigger:
                if (!it->is_boolean()) {
                    return Fail(at, fmt::format("expected true or false for a {}",
                                                TypeName(parameter.type)));
                }
                parameter.defaultValue = it->get<bool>() ? 1.0 : 0.0;
                return true;
            case ParameterType::Int:
                // The parser treats 3.0 as a floating-point number, so an int has to be written as
                // 3.
                if (!it->is_number_integer()) {
                    return Fail(at, "expected a whole number for an int");
                }
                parameter.defaultValue = static_cast<double>(it->get<int>());
                return true;
            case ParameterType::Float:
                if (!it->is_number()) {
                    return Fail(at, "expected a number for a float");
                }
                // Going through float rounds 0.1 the same way as a value set by SetFloat, so an
                // equality test on the default can match.
                parameter.defaultValue = static_cast<double>(it->get<float>());
                return true;
        }
        return true;
    }

    // States keep their file order, and their position is the index that transitions and the
    // animator use.
    bool ReadStates(const json& document) {
        const json* list = nullptr;
        if (!Array(document, "states", "", true, list)) {
            return false;
        }
        // With at least one state, index 0 is a valid fallback for the default state.
        if (list->empty()) {
            return Fail("/states", "a controller needs at least one state");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            const std::string path = Child("/states", i);
            State state;
            bool hasLength = false;
            if (!IsObject(entry, path) ||
                !CheckKeys(entry, path, {"name", "clip", "length", "loop", "events"}) ||
                !String(entry, "name", path, state.name) ||
                !OptionalString(entry, "clip", path, state.clip) ||
                !OptionalNumber(entry, "length", path, state.length, hasLength) ||
                !OptionalBool(entry, "loop", path, state.loop)) {
                return false;
            }
            if (state.name == kAny) {
                return Fail(Child(path, "name"), "'any' is reserved for transitions");
            }
            if (_out.FindState(state.name) >= 0) {
                return Fail(Child(path, "name"),
                            fmt::format("state '{}' is declared twice", state.name));
            }
            // The negated comparison refuses NaN along with negative lengths, and infinity needs
            // its own test because it passes the first. A length of 0 is allowed, but then the
            // state can have neither events nor an exit time.
            if (!(state.length >= 0.0f) || !std::isfinite(state.length)) {
                return Fail(Child(path, "length"), "expected seconds, 0 or more");
            }
            // Comes after the length check because ReadEvents decides by the length whether marks
            // are allowed.
            if (!ReadEvents(entry, path, state)) {
                return false;
            }
            _out._states.push_back(std::move(state));
        }
        return true;
    }

    // Adds the marks to the given state in file order; they need not be sorted by time, as the
    // animator sorts those that are due.
    bool ReadEvents(const json& entry, const std::string& path, State& state) {
        const json* list = nullptr;
        if (!Array(entry, "events", path, false, list)) {
            return false;
        }
        // Without a length the normalized time stays at 0, so a mark later than 0 would not be
        // reached.
        if (!list->empty() && state.length <= 0.0f) {
            return Fail(Child(path, "events"), "events need a state with a length");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& item = (*list)[i];
            const std::string at = Child(Child(path, "events"), i);
            EventMark mark;
            bool hasTime = false;
            if (!IsObject(item, at) || !CheckKeys(item, at, {"name", "time"}) ||
                !String(item, "name", at, mark.name) ||
                !OptionalNumber(item, "time", at, mark.time, hasTime)) {
                return false;
            }
            // The time is required even though it is read with the optional helper; the flag is
            // what tells a missing time from a written 0.
            if (!hasTime) {
                return Fail(at, "missing field 'time'");
            }
            // Both ends are allowed. The animator looks only at the passes its time window
            // touches, so a mark at 1.5 would be missed when the window lies wholly in the second
            // pass.
            if (!(mark.time >= 0.0f && mark.time <= 1.0f)) {
                return Fail(Child(at, "time"), "expected a normalized time from 0 to 1");
            }
            state.events.push_back(std::move(mark));
        }
        return true;
    }

    // Must run after the states are read. Without the field the first state in the file is the
    // default.
    bool ReadDefaultState(const json& document) {
        std::string name;
        if (document.find("defaultState") == document.end()) {
            _out._defaultState = 0;
            return true;
        }
        if (!String(document, "defaultState", "", name)) {
            return false;
        }
        // An unknown name stores -1 for a moment, but the failure that follows makes FromJson drop
        // the controller.
        _out._defaultState = _out.FindState(name);
        return _out._defaultState >= 0 ||
               Fail("/defaultState", fmt::format("unknown state '{}'", name));
    }

    // Resolves state names to indices. The order of the file is kept, because the animator takes
    // the first transition that holds.
    bool ReadTransitions(const json& document) {
        const json* list = nullptr;
        if (!Array(document, "transitions", "", false, list)) {
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            const std::string path = Child("/transitions", i);
            Transition transition;
            std::string from;
            std::string to;
            if (!IsObject(entry, path) ||
                !CheckKeys(entry, path, {"from", "to", "exitTime", "conditions"}) ||
                !String(entry, "from", path, from) || !String(entry, "to", path, to) ||
                !OptionalNumber(entry, "exitTime", path, transition.exitTime,
                                transition.hasExitTime)) {
                return false;
            }
            transition.from = from == kAny ? kAnyState : _out.FindState(from);
            // Tests the text and not only the number, so that the marker for any state isn't
            // mistaken for a failed lookup.
            if (from != kAny && transition.from < 0) {
                return Fail(Child(path, "from"), fmt::format("unknown state '{}'", from));
            }
            transition.to = _out.FindState(to);
            if (transition.to < 0) {
                return Fail(Child(path, "to"), fmt::format("unknown state '{}'", to));
            }
            // The exit time check reads the length of the 'from' state, so that index has to be
            // resolved and valid by now.
            if (!ReadExitTime(path, transition) || !ReadConditions(entry, path, transition)) {
                return false;
            }
            // With neither, the transition would hold in any frame, and the state it leaves would
            // be left at the first update that reaches it.
            if (!transition.hasExitTime && transition.conditions.empty()) {
                return Fail(path, "a transition needs a condition or an exit time");
            }
            _out._transitions.push_back(std::move(transition));
        }
        return true;
    }

    // Values above 1 are allowed, as the animator doesn't wrap its time: an exit time of 2 leaves
    // a looping state after two full passes.
    bool ReadExitTime(const std::string& path, const Transition& transition) {
        if (!transition.hasExitTime) {
            return true;
        }
        const std::string at = Child(path, "exitTime");
        if (!(transition.exitTime >= 0.0f) || !std::isfinite(transition.exitTime)) {
            return Fail(at, "expected a normalized time, 0 or more");
        }
        // Normalized time is measured against one state's length, which a transition from any
        // state doesn't have. This test also has to come before the state list is indexed with
        // 'from' below.
        if (transition.from == kAnyState) {
            return Fail(at, "an exit time needs a named 'from' state");
        }
        // In a state without a length the normalized time stays at 0, so an exit time above that
        // would not come.
        if (_out._states[static_cast<std::size_t>(transition.from)].length <= 0.0f) {
            return Fail(at, "an exit time needs a 'from' state with a length");
        }
        return true;
    }

    // Collects the conditions that must all hold together. An empty or missing list is accepted
    // here, and the caller then insists on an exit time.
    bool ReadConditions(const json& entry, const std::string& path, Transition& transition) {
        const json* list = nullptr;
        if (!Array(entry, "conditions", path, false, list)) {
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& item = (*list)[i];
            const std::string at = Child(Child(path, "conditions"), i);
            Condition condition;
            std::string name;
            std::string mode;
            if (!IsObject(item, at) || !CheckKeys(item, at, {"parameter", "mode", "value"}) ||
                !String(item, "parameter", at, name) || !String(item, "mode", at, mode)) {
                return false;
            }
            condition.parameter = _out.FindParameter(name);
            if (condition.parameter < 0) {
                return Fail(Child(at, "parameter"), fmt::format("unknown parameter '{}'", name));
            }
            // The reference stays valid through the loop body because the parameter list no longer
            // grows at this stage.
            const Parameter& parameter =
                _out._parameters[static_cast<std::size_t>(condition.parameter)];
            if (!ParseMode(mode, Child(at, "mode"), condition.mode)) {
                return false;
            }
            // Must pass before the value is read: ReadValue goes by the mode to know whether a
            // value is needed and by the type to know which kind.
            if (!ModeFits(condition.mode, parameter.type)) {
                return Fail(Child(at, "mode"),
                            fmt::format("mode '{}' does not fit parameter '{}' ({})", mode, name,
                                        TypeName(parameter.type)));
            }
            if (!ReadValue(item, at, parameter, condition)) {
                return false;
            }
            transition.conditions.push_back(condition);
        }
        return true;
    }

    bool ParseMode(const std::string& mode, const std::string& at, ConditionMode& out) {
        // The spellings used in files. A new mode needs an entry here and a case in ModeFits and
        // in the animator's test.
        static const std::pair<std::string_view, ConditionMode> kModes[] = {
            {"true", ConditionMode::True},       {"false", ConditionMode::False},
            {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
            {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual},
            {"trigger", ConditionMode::Trigger},
        };
        for (const auto& [name, value] : kModes) {
            if (mode == name) {
                out = value;
                return true;
            }
        }
        return Fail(at, fmt::format("unknown mode '{}' (true, false, greater, less, equals, "
                                    "notEqual or trigger)",
                                    mode));
    }

    // Requires a value for the comparison modes and refuses one for the others. For example,
    // "greater" with 3 on an int holds from 4 up, while "true" with any value is an error.
    bool ReadValue(const json& item, const std::string& at, const Parameter& parameter,
                   Condition& condition) {
        auto it = item.find("value");
        const bool needed = ModeHasValue(condition.mode);
        if (it == item.end()) {
            return !needed || Fail(at, "missing field 'value'");
        }
        // A value that would have no effect is refused, so the file can't suggest a comparison
        // that isn't made.
        if (!needed) {
            return Fail(Child(at, "value"), "this mode takes no value");
        }
        // A fraction is refused for an int: "equals" with 2.5 could not match a whole number.
        if (parameter.type == ParameterType::Int) {
            if (!it->is_number_integer()) {
                return Fail(Child(at, "value"),
                            fmt::format("expected a whole number for int '{}'", parameter.name));
            }
            condition.value = static_cast<double>(it->get<int>());
            return true;
        }
        if (!it->is_number()) {
            return Fail(Child(at, "value"), "expected a number");
        }
        // Floats compare in float precision, as the animator stores them.
        condition.value = static_cast<double>(it->get<float>());
        return true;
    }

    AnimatorController& _out;
    std::string_view _source;
    std::string _error;
};

// The controller is built in a local and handed out only when the whole document has been read, so
// a failed read gives the caller the message and no half-filled data.
Result<AnimatorController> AnimatorController::FromJson(const nlohmann::json& document,
                                                        std::string_view sourceName) {
    AnimatorController controller;
    controller._sourceName = std::string(sourceName);
    Reader reader(controller, sourceName);
    if (!reader.Read(document)) {
        return Result<AnimatorController>::Fail(reader.Error());
    }
    // Per state, the transitions that may leave it, in file order: the animator tries
    // these every frame, and most transitions start from another state.
    controller._transitionsFrom.assign(controller._states.size(), {});
    // Example: with states A and B and the transitions any to B, A to B and B to A, the list for A
    // is 0 and 1 and the list for B is 2.
    for (std::size_t state = 0; state < controller._states.size(); ++state) {
        for (std::size_t i = 0; i < controller._transitions.size(); ++i) {
            const Transition& transition = controller._transitions[i];
            const int here = static_cast<int>(state);
            // A transition from any state is left out for its own target. Otherwise a condition
            // that stays true would enter the state again in each frame and keep its time from
            // growing. A transition that names the same state at both ends is kept.
            if (transition.from == here ||
                (transition.from == kAnyState && transition.to != here)) {
                controller._transitionsFrom[state].push_back(static_cast<int>(i));
            }
        }
    }
    return Result<AnimatorController>::Ok(std::move(controller));
}

// Failures to open or parse the file come back in the same form as mistakes in its content, each
// starting with the path.
Result<AnimatorController> AnimatorController::Load(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::ifstream file(path);
    if (!file) {
        return Result<AnimatorController>::Fail(
            fmt::format("{}: the animator controller file cannot be opened", source));
    }
    std::stringstream text;
    text << file.rdbuf();
    // Parse failures stay inside this function; the game only ever sees the result.
    json document;
    try {
        document = json::parse(text.str());
    } catch (const json::parse_error& error) {
        return Result<AnimatorController>::Fail(
            fmt::format("{}: not valid JSON: {}", source, error.what()));
    } catch (const json::out_of_range& error) {
        // A number no number type holds (1e400): the parser throws this one instead.
        return Result<AnimatorController>::Fail(
            fmt::format("{}: a number is out of range for any number: {}", source, error.what()));
    }
    // The path also becomes the controller's source name, which the animator shows when it warns
    // of an unknown parameter.
    return FromJson(document, source);
}

// These words are part of the file format as well as of messages, since ParseType matches against
// them. Changing one would make existing files fail to load.
const char* AnimatorController::TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Gives the index of the exact, case-sensitive name, or -1. The reader uses it to spot duplicates
// while the list is still growing, and the animator uses it for each get or set by name, so its
// cost grows with the number of parameters.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Works on the states read so far and gives -1 for an unknown name, which callers must test before
// they use it as an index.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
