/*
 * Checks how animator controllers are read from JSON: what a good document turns into, and which
 * message each kind of mistake gives. Good documents are compared field by field, with names
 * resolved to indexes. Mistakes run through one parameterized test that takes a document and the
 * start of the error it must cause, a source name followed by the path to the fault. The last
 * tests go through real files, where the file's path takes the place of the source name and
 * reading or parsing can fail before any field is looked at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

using engine::AnimatorController;
using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;

// The values are picked to differ from what an omitted field would give: the default state is the
// second one, the bool starts true, the int is negative and "b" loops. A field that the reader
// dropped would therefore show up. State "a" and the trigger leave their optional fields out on
// purpose.
constexpr const char* kFull = R"({
  "about": "every feature once",
  "parameters": [
    {"name": "flag", "type": "bool", "default": true},
    {"name": "count", "type": "int", "default": -1},
    {"name": "speed", "type": "float", "default": 0.25},
    {"name": "go", "type": "trigger"}
  ],
  "defaultState": "b",
  "states": [
    {"name": "a"},
    {"name": "b", "clip": "B", "length": 2.0, "loop": true,
     "events": [{"name": "hit", "time": 0.5}]}
  ],
  "transitions": [
    {"from": "b", "to": "a", "exitTime": 0.75,
     "conditions": [{"parameter": "count", "mode": "notEqual", "value": 3}]},
    {"from": "any", "to": "b", "conditions": [{"parameter": "go", "mode": "trigger"}]}
  ]
})";

TEST(AnimatorControllerTest, AGoodDocumentKeepsEverythingItSays) {
    auto loaded = AnimatorController::FromJson(nlohmann::json::parse(kFull), "full.json");
    ASSERT_TRUE(loaded.IsOk()) << loaded.Error();
    const AnimatorController& controller = loaded.Value();

    EXPECT_EQ(controller.SourceName(), "full.json");
    ASSERT_EQ(controller.Parameters().size(), 4u);
    EXPECT_EQ(controller.Parameters()[0].type, Type::Bool);
    // Defaults of each type are kept as numbers, so true becomes 1.0.
    EXPECT_EQ(controller.Parameters()[0].defaultValue, 1.0);
    EXPECT_EQ(controller.Parameters()[1].defaultValue, -1.0);
    EXPECT_EQ(controller.Parameters()[2].defaultValue, 0.25);
    EXPECT_EQ(controller.Parameters()[3].type, Type::Trigger);
    // Lookup gives the position in Parameters(), here the third entry, and -1 for an unknown name.
    EXPECT_EQ(controller.FindParameter("speed"), 2);
    EXPECT_EQ(controller.FindParameter("nope"), -1);

    ASSERT_EQ(controller.States().size(), 2u);
    // An index into States(): "b" is declared second, so 1.
    EXPECT_EQ(controller.DefaultState(), 1);
    const AnimatorController::State& b = controller.States()[1];
    EXPECT_EQ(b.clip, "B");
    EXPECT_FLOAT_EQ(b.length, 2.0f);
    EXPECT_TRUE(b.loop);
    ASSERT_EQ(b.events.size(), 1u);
    EXPECT_EQ(b.events[0].name, "hit");
    EXPECT_FLOAT_EQ(b.events[0].time, 0.5f);
    // State "a" gives no length and gets 0.
    EXPECT_FLOAT_EQ(controller.States()[0].length, 0.0f);

    ASSERT_EQ(controller.Transitions().size(), 2u);
    const AnimatorController::Transition& leave = controller.Transitions()[0];
    // Names in the document become indexes: "from": "b" is 1 and "to": "a" is 0.
    EXPECT_EQ(leave.from, 1);
    EXPECT_EQ(leave.to, 0);
    EXPECT_TRUE(leave.hasExitTime);
    EXPECT_FLOAT_EQ(leave.exitTime, 0.75f);
    ASSERT_EQ(leave.conditions.size(), 1u);
    // Conditions also refer to their parameter by index; "count" is the second one declared.
    EXPECT_EQ(leave.conditions[0].parameter, 1);
    EXPECT_EQ(leave.conditions[0].mode, Mode::NotEqual);
    EXPECT_EQ(leave.conditions[0].value, 3.0);
    const AnimatorController::Transition& any = controller.Transitions()[1];
    // "any" is not looked up among the states but becomes a marker of its own, which code that
    // uses `from` as an index has to check for first.
    EXPECT_EQ(any.from, AnimatorController::kAnyState);
    EXPECT_FALSE(any.hasExitTime);
    EXPECT_EQ(any.conditions[0].mode, Mode::Trigger);
}

TEST(AnimatorControllerTest, TheDefaultStateIsTheFirstWhenNotNamed) {
    auto loaded = AnimatorController::FromJson(
        nlohmann::json::parse(R"({"states": [{"name": "x"}, {"name": "y"}]})"), "s.json");
    ASSERT_TRUE(loaded.IsOk()) << loaded.Error();
    EXPECT_EQ(loaded.Value().DefaultState(), 0);
}

// One faulty document and the error it must cause. The members are bare pointers, so the text they
// point at has to live until the tests have run.
struct BadCase {
    const char* what;
    const char* document;
    const char* message;  // expected after "bad.json: "
};

// A bool "flag", an int "count" and states "a" (with a length) and "b" to refer to.
std::string WithTransition(const std::string& transition) {
    // The given transition is the only one, so its mistakes are all reported under /transitions/0.
    // "b" has no length on purpose: an exit time out of it is one of the mistakes.
    return R"({"parameters": [{"name": "flag", "type": "bool"}, {"name": "count", "type": "int"}],
               "states": [{"name": "a", "length": 1}, {"name": "b"}],
               "transitions": [)" +
           transition + "]}";
}

class AnimatorControllerMistakeTest : public ::testing::TestWithParam<BadCase> {};

// The documents must be well-formed JSON, since parse() throws on broken text before FromJson is
// reached; only their content is wrong.
TEST_P(AnimatorControllerMistakeTest, FailsNamingTheSourceAndThePath) {
    const BadCase& bad = GetParam();
    auto loaded = AnimatorController::FromJson(nlohmann::json::parse(bad.document), "bad.json");
    ASSERT_FALSE(loaded.IsOk()) << bad.what;
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // expected text may stop early, as in the case "trigger mode on a bool", which leaves out the
    // parameter's type.
    EXPECT_EQ(loaded.Error().rfind(std::string("bad.json: ") + bad.message, 0), 0u)
        << bad.what << "\n  got: " << loaded.Error();
}

// These are strings at namespace scope because the cases below keep only their c_str(). A
// temporary from WithTransition would be gone by the time a test reads it. Each has a single
// mistake, so that no other check can answer first; here the exit time is fine and only "c" does
// not exist.
const std::string kToUnknown = WithTransition(R"({"from": "a", "to": "c", "exitTime": 1})");
const std::string kFromUnknown = WithTransition(R"({"from": "c", "to": "a", "exitTime": 1})");
const std::string kUnknownParameter = WithTransition(
    R"({"from": "a", "to": "b", "conditions": [{"parameter": "x", "mode": "true"}]})");
// The value is present, so the complaint can only be about comparing a bool.
const std::string kGreaterOnBool = WithTransition(
    R"({"from": "a", "to": "b",
        "conditions": [{"parameter": "flag", "mode": "greater", "value": 1}]})");
const std::string kTriggerOnBool = WithTransition(
    R"({"from": "a", "to": "b", "conditions": [{"parameter": "flag", "mode": "trigger"}]})");
const std::string kTrueOnInt = WithTransition(
    R"({"from": "a", "to": "b", "conditions": [{"parameter": "count", "mode": "true"}]})");
const std::string kMissingValue = WithTransition(
    R"({"from": "a", "to": "b", "conditions": [{"parameter": "count", "mode": "less"}]})");
// A whole value is required because the parameter is an int; 1.5 could never equal one.
const std::string kFractionForInt = WithTransition(
    R"({"from": "a", "to": "b",
        "conditions": [{"parameter": "count", "mode": "equals", "value": 1.5}]})");
// The mode already says what the bool must be, so a value beside it is refused rather than
// ignored.
const std::string kValueOnBool = WithTransition(
    R"({"from": "a", "to": "b",
        "conditions": [{"parameter": "flag", "mode": "true", "value": 1}]})");
const std::string kUnknownMode = WithTransition(
    R"({"from": "a", "to": "b", "conditions": [{"parameter": "flag", "mode": "yes"}]})");
const std::string kMissingMode =
    WithTransition(R"({"from": "a", "to": "b", "conditions": [{"parameter": "flag"}]})");
// With neither a condition nor an exit time the transition would hold at once, every time.
const std::string kNoCondition = WithTransition(R"({"from": "a", "to": "b"})");
const std::string kMissingTo = WithTransition(R"({"from": "a", "exitTime": 1})");
// An exit time is a share of the length of the state being left, and "any" names no single state
// to measure.
const std::string kExitTimeFromAny = WithTransition(R"({"from": "any", "to": "b", "exitTime": 1})");
// Leaves "b", the state without a length, while the other transitions with an exit time start
// elsewhere.
const std::string kExitTimeWithoutLength =
    WithTransition(R"({"from": "b", "to": "a", "exitTime": 1})");
// The number is quoted, so its type is wrong though its text is not.
const std::string kExitTimeText = WithTransition(R"({"from": "a", "to": "b", "exitTime": "1"})");

// The path leads to the exact fault: a missing field is reported at the object that lacks it, as
// in "/states/0: missing field 'name'", and a bad value at the field itself. Of two equal names
// the later one is blamed, hence index 1. The first text of a case is printed when it fails. A new
// kind of mistake needs only a new row here.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfMistake, AnimatorControllerMistakeTest,
    ::testing::Values(
        BadCase{"not an object", "[]", "/: expected an object"},
        BadCase{"no states", "{}", "/: missing field 'states'"},
        BadCase{"empty states", R"({"states": []})",
                "/states: a controller needs at least one state"},
        BadCase{"misspelt field", R"({"states": [{"name": "a", "lenght": 1}]})",
                "/states/0/lenght: unknown field"},
        BadCase{"state without a name", R"({"states": [{"clip": "A"}]})",
                "/states/0: missing field 'name'"},
        BadCase{"state named twice", R"({"states": [{"name": "a"}, {"name": "a"}]})",
                "/states/1/name: state 'a' is declared twice"},
        BadCase{"state named any", R"({"states": [{"name": "any"}]})",
                "/states/0/name: 'any' is reserved"},
        BadCase{"negative length", R"({"states": [{"name": "a", "length": -1}]})",
                "/states/0/length: expected seconds"},
        BadCase{"loop not a bool", R"({"states": [{"name": "a", "loop": 1}]})",
                "/states/0/loop: expected true or false"},
        BadCase{"events on a state without length",
                R"({"states": [{"name": "a", "events": [{"name": "e", "time": 0}]}]})",
                "/states/0/events: events need a state with a length"},
        BadCase{"event time past the end",
                R"({"states": [{"name": "a", "length": 1,
                                "events": [{"name": "e", "time": 1.5}]}]})",
                "/states/0/events/0/time: expected a normalized time"},
        BadCase{"unknown default state", R"({"defaultState": "z", "states": [{"name": "a"}]})",
                "/defaultState: unknown state 'z'"},
        BadCase{"unknown parameter type",
                R"({"parameters": [{"name": "p", "type": "boolean"}], "states": [{"name": "a"}]})",
                "/parameters/0/type: unknown type 'boolean'"},
        BadCase{"parameter without type",
                R"({"parameters": [{"name": "p"}], "states": [{"name": "a"}]})",
                "/parameters/0: missing field 'type'"},
        BadCase{"int default with a fraction",
                R"({"parameters": [{"name": "p", "type": "int", "default": 0.5}],
                    "states": [{"name": "a"}]})",
                "/parameters/0/default: expected a whole number"},
        BadCase{"bool default as a number",
                R"({"parameters": [{"name": "p", "type": "bool", "default": 0}],
                    "states": [{"name": "a"}]})",
                "/parameters/0/default: expected true or false"},
        BadCase{"parameter declared twice",
                R"({"parameters": [{"name": "p", "type": "int"}, {"name": "p", "type": "bool"}],
                    "states": [{"name": "a"}]})",
                "/parameters/1/name: parameter 'p' is declared twice"},
        BadCase{"transition to an unknown state", kToUnknown.c_str(),
                "/transitions/0/to: unknown state 'c'"},
        BadCase{"transition from an unknown state", kFromUnknown.c_str(),
                "/transitions/0/from: unknown state 'c'"},
        BadCase{"transition without 'to'", kMissingTo.c_str(),
                "/transitions/0: missing field 'to'"},
        BadCase{"condition on an unknown parameter", kUnknownParameter.c_str(),
                "/transitions/0/conditions/0/parameter: unknown parameter 'x'"},
        BadCase{"comparison on a bool", kGreaterOnBool.c_str(),
                "/transitions/0/conditions/0/mode: mode 'greater' does not fit parameter "
                "'flag' (bool)"},
        BadCase{"trigger mode on a bool", kTriggerOnBool.c_str(),
                "/transitions/0/conditions/0/mode: mode 'trigger' does not fit parameter 'flag'"},
        BadCase{"bool mode on an int", kTrueOnInt.c_str(),
                "/transitions/0/conditions/0/mode: mode 'true' does not fit parameter "
                "'count' (int)"},
        BadCase{"comparison without a value", kMissingValue.c_str(),
                "/transitions/0/conditions/0: missing field 'value'"},
        BadCase{"int compared with a fraction", kFractionForInt.c_str(),
                "/transitions/0/conditions/0/value: expected a whole number for int 'count'"},
        BadCase{"value on a bool test", kValueOnBool.c_str(),
                "/transitions/0/conditions/0/value: this mode takes no value"},
        BadCase{"unknown mode", kUnknownMode.c_str(),
                "/transitions/0/conditions/0/mode: unknown mode 'yes'"},
        BadCase{"condition without a mode", kMissingMode.c_str(),
                "/transitions/0/conditions/0: missing field 'mode'"},
        BadCase{"transition that always holds", kNoCondition.c_str(),
                "/transitions/0: a transition needs a condition or an exit time"},
        BadCase{"exit time from any", kExitTimeFromAny.c_str(),
                "/transitions/0/exitTime: an exit time needs a named 'from' state"},
        BadCase{"exit time from a state without length", kExitTimeWithoutLength.c_str(),
                "/transitions/0/exitTime: an exit time needs a 'from' state with a length"},
        BadCase{"exit time as text", kExitTimeText.c_str(),
                "/transitions/0/exitTime: expected a number"}));

// A file in the test's temporary folder, removed afterwards.
class ControllerFile : public ::testing::Test {
protected:
    // The test's name is part of the file name, so the tests of this fixture do not overwrite each
    // other's files.
    std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) /
        ("pawclinic-controller-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it. A second call in the same test replaces the earlier text.
    void Write(const std::string& text) { std::ofstream(path) << text; }
    // Removing a file that was never written is not an error.
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(ControllerFile, LoadsAFileAndNamesItAsTheSource) {
    Write(kFull);
    auto loaded = AnimatorController::Load(path);
    ASSERT_TRUE(loaded.IsOk()) << loaded.Error();
    // Load passes the path on as the source name, which is what later messages begin with.
    EXPECT_EQ(loaded.Value().SourceName(), path.string());
    EXPECT_EQ(loaded.Value().States().size(), 2u);
}

TEST_F(ControllerFile, AMistakeInTheFileNamesTheFileAndThePath) {
    Write(
        R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "q", "exitTime": 1}]})");
    auto loaded = AnimatorController::Load(path);
    ASSERT_FALSE(loaded.IsOk());
    // Compared whole, unlike the cases above: path, place and reason, with nothing after them.
    EXPECT_EQ(loaded.Error(), path.string() + ": /transitions/0/to: unknown state 'q'");
}

TEST_F(ControllerFile, BrokenJsonAndMissingFilesFailWithTheFileName) {
    Write(R"({"states": [)");
    auto broken = AnimatorController::Load(path);
    ASSERT_FALSE(broken.IsOk());
    // Searched for rather than compared, which leaves room for the parser's own details after the
    // fixed part.
    EXPECT_NE(broken.Error().find(path.string() + ": not valid JSON"), std::string::npos)
        << broken.Error();

    // 1e400 is valid JSON syntax but beyond the largest double, about 1.8e308. The number is
    // refused while the text is parsed, so the message is about the range and not about the field
    // that holds it.
    Write(R"({"states": [{"name": "a", "speed": 1e400}]})");
    auto huge = AnimatorController::Load(path);
    ASSERT_FALSE(huge.IsOk()) << "a number beyond every number type is refused, not thrown";
    EXPECT_NE(huge.Error().find(path.string() + ": a number is out of range"), std::string::npos)
        << huge.Error();

    // Nothing is ever written under this name, so the failure comes from opening the file, not
    // from its content.
    auto missing = AnimatorController::Load(path.string() + ".absent");
    ASSERT_FALSE(missing.IsOk());
    EXPECT_NE(missing.Error().find(path.string() + ".absent"), std::string::npos);
    EXPECT_NE(missing.Error().find("cannot be opened"), std::string::npos);
}

}  // namespace
