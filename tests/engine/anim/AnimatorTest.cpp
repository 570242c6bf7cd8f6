/*
 * Drives the Animator from outside: a controller is written as inline JSON, parameters are set on
 * the component, the fixture steps game time, and the resulting state, events and log lines are
 * read back. A transition is expected in the first frame in which it holds, so most checks follow
 * a short, counted run of frames. One ordinary frame is 1/60 s, and the counts are chosen to land
 * just before or just after an exit or event time. Changing a length, a time or a frame count
 * therefore means working the others out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/log/MemoryLogSink.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/Recorder.h"

namespace {

using anim_test::ControllerFrom;
using engine::Animator;
using engine::LogLevel;

class AnimatorTest : public anim_test::AnimFixture {
protected:
    // The object's name matters only where a test looks for it in a warning; tests that make two
    // animators can leave both on the default.
    Animator& Make(const std::string& controllerJson, const char* name = "person") {
        return Object(name).AddComponent<Animator>(ControllerFrom(controllerJson));
    }
};

// One parameter of each type and a single transition from "start" to "end" on `condition`.
std::string OneTransition(const std::string& condition) {
    // The condition is pasted in as a whole JSON object, so it must be valid JSON and name one of
    // these four parameters. Nothing leads out of "end", so once reached it stays readable however
    // many frames follow.
    return R"({"parameters": [{"name": "flag", "type": "bool"}, {"name": "count", "type": "int"},
                              {"name": "speed", "type": "float"}, {"name": "go", "type": "trigger"}],
               "states": [{"name": "start"}, {"name": "end"}],
               "transitions": [{"from": "start", "to": "end", "conditions": [)" +
           condition + "]}]}";
}

// Both actions run on the same animator, holdsNot first, so holds has to undo whatever the first
// one set.
struct ConditionCase {
    const char* condition;
    std::function<void(Animator&)> holdsNot;  // leaves the condition false
    std::function<void(Animator&)> holds;     // makes it true
};

class AnimatorConditionTest : public AnimatorTest,
                              public ::testing::WithParamInterface<ConditionCase> {};

// Three idle frames show that the transition is really held back and not merely late; the single
// frame afterwards shows that it is taken without delay. holdsNot must run before the first frame,
// because a bool starts out false and the "false" mode would otherwise hold at once.
TEST_P(AnimatorConditionTest, TheTransitionWaitsForItsCondition) {
    const ConditionCase& c = GetParam();
    Animator& animator = Make(OneTransition(c.condition));
    c.holdsNot(animator);
    Frames(3);
    EXPECT_EQ(animator.CurrentState(), "start") << c.condition;
    c.holds(animator);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "end") << c.condition;
}

// The "greater" and "less" cases use the bound itself as the value that fails, which pins both
// comparisons as strict: 2 is neither greater nor less than 2. For speed the bound has to be
// compared as a float. 0.1f is slightly more than the double 0.1, so a comparison in double would
// already find it greater.
INSTANTIATE_TEST_SUITE_P(
    EachConditionKind, AnimatorConditionTest,
    ::testing::Values(ConditionCase{R"({"parameter": "flag", "mode": "true"})",
                                    [](Animator& a) { a.SetBool("flag", false); },
                                    [](Animator& a) { a.SetBool("flag", true); }},
                      ConditionCase{R"({"parameter": "flag", "mode": "false"})",
                                    [](Animator& a) { a.SetBool("flag", true); },
                                    [](Animator& a) { a.SetBool("flag", false); }},
                      ConditionCase{R"({"parameter": "count", "mode": "greater", "value": 2})",
                                    [](Animator& a) { a.SetInteger("count", 2); },
                                    [](Animator& a) { a.SetInteger("count", 3); }},
                      ConditionCase{R"({"parameter": "count", "mode": "less", "value": 2})",
                                    [](Animator& a) { a.SetInteger("count", 2); },
                                    [](Animator& a) { a.SetInteger("count", 1); }},
                      ConditionCase{R"({"parameter": "count", "mode": "equals", "value": -1})",
                                    [](Animator& a) { a.SetInteger("count", 0); },
                                    [](Animator& a) { a.SetInteger("count", -1); }},
                      ConditionCase{R"({"parameter": "count", "mode": "notEqual", "value": 0})",
                                    [](Animator& a) { a.SetInteger("count", 0); },
                                    [](Animator& a) { a.SetInteger("count", 7); }},
                      ConditionCase{R"({"parameter": "speed", "mode": "greater", "value": 0.1})",
                                    [](Animator& a) { a.SetFloat("speed", 0.1f); },
                                    [](Animator& a) { a.SetFloat("speed", 0.11f); }},
                      ConditionCase{R"({"parameter": "speed", "mode": "less", "value": 0.1})",
                                    [](Animator& a) { a.SetFloat("speed", 0.1f); },
                                    [](Animator& a) { a.SetFloat("speed", 0.09f); }},
                      ConditionCase{R"({"parameter": "go", "mode": "trigger"})",
                                    [](Animator& a) { a.ResetTrigger("go"); },
                                    [](Animator& a) { a.SetTrigger("go"); }}));

// The same trigger leads both ways, so one that outlived its transition would send the state
// straight back. Only the way to pong also asks for "ready", which lets a test keep a trigger
// pending in ping.
constexpr const char* kPingPong = R"({
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "ready", "type": "bool"}],
  "states": [{"name": "ping"}, {"name": "pong"}],
  "transitions": [
    {"from": "ping", "to": "pong", "conditions": [{"parameter": "go", "mode": "trigger"},
                                                  {"parameter": "ready", "mode": "true"}]},
    {"from": "pong", "to": "ping", "conditions": [{"parameter": "go", "mode": "trigger"}]}
  ]
})";

TEST_F(AnimatorTest, ATriggerIsConsumedByTheOneTransitionThatTakesIt) {
    Animator& animator = Make(kPingPong);
    animator.SetBool("ready", true);
    animator.SetTrigger("go");
    Frames(5);
    EXPECT_EQ(animator.CurrentState(), "pong");  // not back to ping on the same trigger
    // The state alone would not settle it: a trigger that was never consumed would swap the states
    // every frame, and five swaps also end on pong.
    EXPECT_FALSE(animator.GetTrigger("go"));
    animator.SetTrigger("go");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "ping");
}

// All conditions of a transition must hold together. With "ready" still false the trigger is
// neither used up nor dropped, even after three frames.
TEST_F(AnimatorTest, ATriggerWaitsWhileItsTransitionDoesNotHoldAndCanBeReset) {
    Animator& animator = Make(kPingPong);
    animator.SetTrigger("go");
    Frames(3);
    EXPECT_EQ(animator.CurrentState(), "ping");
    EXPECT_TRUE(animator.GetTrigger("go"));
    // The reset has to come before "ready" is set; with the trigger still pending, the next frame
    // would go to pong.
    animator.ResetTrigger("go");
    animator.SetBool("ready", true);
    Frames(3);
    EXPECT_EQ(animator.CurrentState(), "ping");
}

// The order of the entries is part of the data: a->b stands before a->c, and one test relies on
// that. State b has no transition of its own, so only the "any" entry can leave it.
constexpr const char* kThree = R"({
  "parameters": [{"name": "next", "type": "trigger"}, {"name": "stop", "type": "trigger"},
                 {"name": "both", "type": "bool"}],
  "states": [{"name": "a"}, {"name": "b"}, {"name": "c"}],
  "transitions": [
    {"from": "a", "to": "b", "conditions": [{"parameter": "next", "mode": "trigger"}]},
    {"from": "a", "to": "c", "conditions": [{"parameter": "both", "mode": "true"}]},
    {"from": "any", "to": "c", "conditions": [{"parameter": "stop", "mode": "trigger"}]}
  ]
})";

TEST_F(AnimatorTest, AnyTransitionsLeaveEveryStateButTheirTarget) {
    Animator& animator = Make(kThree);
    int changes = 0;
    animator.OnStateChanged.Subscribe([&](const std::string&, const std::string&) { ++changes; });

    animator.SetTrigger("stop");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "c");  // from a

    // A second trigger while already in c: the "any" entry would lead to the current state, so it
    // is passed over and does not use the trigger up.
    animator.SetTrigger("stop");
    Frames(10);
    EXPECT_EQ(changes, 1);  // c is never left for c, so its time runs on
    // Ten frames are 0.167 s. Had c been entered again along the way, its time would have
    // restarted and fallen short of that.
    EXPECT_GT(animator.StateSeconds(), 0.15f);
    EXPECT_TRUE(animator.GetTrigger("stop"));  // and the trigger stays for later
}

// Goes through b first, because a is the starting state and b can be left only by the "any" entry.
TEST_F(AnimatorTest, AnyTransitionFiresFromAnotherNamedState) {
    Animator& animator = Make(kThree);
    animator.SetTrigger("next");
    Frames(1);
    ASSERT_EQ(animator.CurrentState(), "b");
    animator.SetTrigger("stop");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "c");
}

TEST_F(AnimatorTest, TheFirstTransitionThatHoldsWinsAndOnlyOneIsTakenPerFrame) {
    Animator& animator = Make(kThree);
    // Both transitions out of a now hold in the same frame, so nothing but their order can decide
    // between them.
    animator.SetBool("both", true);
    animator.SetTrigger("next");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "b");  // a->b comes before a->c in the file
}

// An exit time is a share of the state's length, not seconds; with lengths of 1.0 the two happen
// to be equal. "idle" has no length and so can be left only by a condition.
constexpr const char* kIntro = R"({
  "parameters": [{"name": "skip", "type": "bool"}],
  "states": [{"name": "intro", "length": 1.0}, {"name": "idle"}, {"name": "outro", "length": 1.0}],
  "transitions": [
    {"from": "intro", "to": "idle", "exitTime": 0.5},
    {"from": "idle", "to": "outro", "conditions": [{"parameter": "skip", "mode": "true"}]},
    {"from": "outro", "to": "idle", "exitTime": 0.3,
     "conditions": [{"parameter": "skip", "mode": "false"}]}
  ]
})";

TEST_F(AnimatorTest, AnExitTimeHoldsTheStateUntilThatShareOfItsLengthHasPlayed) {
    Animator& animator = Make(kIntro);
    Frames(29);  // 0.483 s
    EXPECT_EQ(animator.CurrentState(), "intro");
    EXPECT_NEAR(animator.NormalizedTime(), 29.0f / 60.0f, 1e-4f);
    // Frame 30 falls exactly on 0.5 s, where rounding could tip it either way, so the test steps
    // over it to 31 frames, 0.517 s.
    Frames(2);
    EXPECT_EQ(animator.CurrentState(), "idle");
    // Without a length there is nothing to divide by, so the share played stays 0 however long the
    // state has run.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);  // no length
}

TEST_F(AnimatorTest, AnExitTimeAndConditionsMustBothHold) {
    Animator& animator = Make(kIntro);
    animator.SetBool("skip", true);
    // Intro ends at about frame 30 or 31 and idle takes one more frame to pass on to outro, so
    // outro is at most one frame old here.
    Frames(32);
    ASSERT_EQ(animator.CurrentState(), "outro");
    animator.SetBool("skip", false);
    // Fourteen frames plus that possible one make 15, or 0.25 s, short of the exit at 0.3 s
    // although the condition already holds.
    Frames(14);  // at most 0.25 s into outro
    EXPECT_EQ(animator.CurrentState(), "outro");
    // Now at least 20 frames, 0.333 s, have been spent in outro, so both requirements are met.
    Frames(6);
    EXPECT_EQ(animator.CurrentState(), "idle");

    animator.SetBool("skip", true);
    // One frame goes into entering outro and the other 59 take it to about 0.98 s. An exit time
    // that has passed stays passed, so clearing "skip" is enough to leave in the next frame.
    Frames(60);  // past the exit time, but skip still holds it
    EXPECT_EQ(animator.CurrentState(), "outro");
    animator.SetBool("skip", false);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "idle");
}

// Between changes the transitions are not checked every frame: each exit time in turn, and
// every parameter that changes, must still be seen in the frame it happens.
constexpr const char* kTwoExits = R"({
  "parameters": [{"name": "skip", "type": "bool"}],
  "states": [{"name": "intro", "length": 1.0}, {"name": "skipped"}, {"name": "idle"}],
  "transitions": [
    {"from": "intro", "to": "skipped", "exitTime": 0.25,
     "conditions": [{"parameter": "skip", "mode": "true"}]},
    {"from": "intro", "to": "idle", "exitTime": 0.75},
    {"from": "skipped", "to": "intro", "conditions": [{"parameter": "skip", "mode": "false"}]}
  ]
})";

TEST_F(AnimatorTest, EachExitTimeAndEachParameterChangeIsSeenInItsFrame) {
    Animator& animator = Make(kTwoExits);
    Frames(44);  // 0.733 s: past the first exit time, whose condition does not hold
    EXPECT_EQ(animator.CurrentState(), "intro");
    // 46 frames are 0.767 s, past the second exit at 0.75. It has to be noticed even though the
    // first exit came up earlier and led nowhere.
    Frames(2);
    EXPECT_EQ(animator.CurrentState(), "idle");

    // A fresh animator in intro, since the first one now rests in idle, which has no way out.
    Animator& second = Make(kTwoExits);
    Frames(30);                     // 0.5 s
    second.SetBool("skip", false);  // no change: nothing to see
    Frames(1);
    EXPECT_EQ(second.CurrentState(), "intro");
    // At 31 frames, 0.517 s, the state lies between its two exits. The change itself must cause a
    // new check; waiting for the next exit time would end in idle instead of "skipped".
    second.SetBool("skip", true);
    Frames(1);
    EXPECT_EQ(second.CurrentState(), "skipped");
    second.SetBool("skip", false);
    Frames(1);
    EXPECT_EQ(second.CurrentState(), "intro");
}

TEST_F(AnimatorTest, StateChangesAreReportedWithBothNames) {
    Animator& animator = Make(kPingPong);
    testing_support::Recorder recorder;
    // The listener gets the state that was left first and the one entered second. Two frames
    // follow each trigger, so a repeated report would show up as an extra line.
    animator.OnStateChanged.Subscribe(
        [&](const std::string& from, const std::string& to) { recorder.Add(from + ">" + to); });
    animator.SetBool("ready", true);
    animator.SetTrigger("go");
    Frames(2);
    animator.SetTrigger("go");
    Frames(2);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"ping>pong", "pong>ping"}));
}

TEST_F(AnimatorTest, AnUnknownParameterIsReportedOnceAndIgnored) {
    Animator& animator = Make(kPingPong, "Visitor_3");
    // The warning is tied to the parameter's name and not to the call: two SetBool calls, a
    // GetBool and a SetTrigger on the same unknown name add up to one line.
    animator.SetBool("wlak", true);
    animator.SetBool("wlak", true);
    EXPECT_FALSE(animator.GetBool("wlak"));
    animator.SetTrigger("wlak");
    EXPECT_EQ(log.Count("wlak", LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("'Visitor_3'", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("SetBool('wlak') ignored: test.json has no parameter 'wlak'",
                             LogLevel::Warning));

    // A known name used with the wrong type is refused as well. The bool keeps its value, the int
    // getter answers 0, and the later read adds no second warning.
    animator.SetInteger("ready", 4);  // a bool set as an int
    animator.SetInteger("ready", 4);
    EXPECT_EQ(animator.GetInteger("ready"), 0);
    EXPECT_FALSE(animator.GetBool("ready"));
    EXPECT_EQ(log.Count("'ready'", LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("SetInteger('ready') ignored: 'ready' is a bool parameter",
                             LogLevel::Warning));
    Frames(2);
    EXPECT_EQ(animator.CurrentState(), "ping");
}

TEST_F(AnimatorTest, WithoutAControllerEverythingIsQuietlyEmpty) {
    Animator& animator = Object("bare").AddComponent<Animator>();
    // Two calls but one warning. The frames afterwards show that an update also gets by without a
    // controller.
    animator.SetBool("walk", true);
    animator.SetBool("walk", true);
    Frames(2);
    EXPECT_EQ(animator.CurrentState(), "");
    EXPECT_EQ(log.Count("no controller", LogLevel::Warning), 1u);
}

TEST_F(AnimatorTest, ReplacingTheControllerStartsOverFromItsDefaults) {
    Animator& animator = Make(kPingPong);
    animator.SetBool("ready", true);
    animator.SetTrigger("go");
    Frames(1);
    ASSERT_EQ(animator.CurrentState(), "pong");
    // The new controller is built from the same text, so it is the assignment that starts things
    // over, not a difference in content. The state is read with no frame in between: the reset
    // must not wait for the next update.
    animator.controller = ControllerFrom(kPingPong);
    EXPECT_EQ(animator.CurrentState(), "ping");
    EXPECT_FALSE(animator.GetBool("ready"));
}

TEST_F(AnimatorTest, ACopyRunsTheSameControllerFromItsDefaultState) {
    Animator& animator = Make(kPingPong);
    int heard = 0;
    animator.OnStateChanged.Subscribe([&](const std::string&, const std::string&) { ++heard; });
    animator.SetBool("ready", true);
    animator.SetTrigger("go");
    Frames(1);
    ASSERT_EQ(animator.CurrentState(), "pong");

    // The copy is made while the original stands in pong with "ready" set, so any running state
    // carried over would show in the checks below.
    Animator& copy = *scene.Instantiate(animator.GetGameObject()).GetComponent<Animator>();
    EXPECT_EQ(copy.controller, animator.controller);
    EXPECT_EQ(copy.CurrentState(), "ping");
    EXPECT_FALSE(copy.GetBool("ready"));
    copy.SetBool("ready", true);
    copy.SetTrigger("go");
    Frames(1);
    EXPECT_EQ(copy.CurrentState(), "pong");
    EXPECT_EQ(animator.CurrentState(), "pong");
    EXPECT_EQ(heard, 1);  // listeners stay with the original
}

// The events of "cycle" are listed out of time order on purpose. Their times are shares of the
// length: 0.5 of 0.25 s is 0.125 s. Both states have a "begin", so a test must tell from the order
// which one it heard.
constexpr const char* kEvents = R"({
  "parameters": [{"name": "leave", "type": "trigger"}],
  "states": [
    {"name": "cycle", "length": 0.25, "loop": true,
     "events": [{"name": "mid", "time": 0.5}, {"name": "begin", "time": 0.0}]},
    {"name": "once", "length": 0.25,
     "events": [{"name": "begin", "time": 0.0}, {"name": "end", "time": 1.0}]}
  ],
  "transitions": [{"from": "cycle", "to": "once",
                   "conditions": [{"parameter": "leave", "mode": "trigger"}]}]
})";

class AnimatorEventTest : public AnimatorTest {
protected:
    // Made while the test object is constructed, which works because the base fixture is complete
    // before this member is initialised.
    Animator& animator = Make(kEvents);
    testing_support::Recorder recorder;

    void SetUp() override {
        // Subscribed before the first frame, since "begin" at time 0.0 is delivered as soon as
        // time starts to run.
        animator.OnAnimationEvent.Subscribe(
            [this](const std::string& name) { recorder.Add(name); });
    }
    long Count(const std::string& name) const {
        return std::count(recorder.lines.begin(), recorder.lines.end(), name);
    }
};

TEST_F(AnimatorEventTest, ALoopingStateDeliversEachEventOncePerPassInTimeOrder) {
    // Stops at 0.6 s because the third half would come at 0.625 s and add another "mid".
    Seconds(0.6);  // passes begin at 0, 0.25, 0.5; halves at 0.125, 0.375
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"begin", "mid", "begin", "mid", "begin"}));
}

TEST_F(AnimatorEventTest, FramesLongerThanAPassStillDeliverEveryPass) {
    // The steps end at 0.2, 0.4 and 0.6 s. The second crosses the end of a pass at 0.25 s and must
    // deliver both that "begin" and the "mid" at 0.375 s.
    LongFrames(3, 0.2f);  // the same 0.6 s in three steps of 0.8 passes
    EXPECT_EQ(Count("begin"), 3);
    EXPECT_EQ(Count("mid"), 2);
    EXPECT_EQ(recorder.lines.front(), "begin");
}

TEST_F(AnimatorEventTest, AStateThatDoesNotLoopDeliversItsEventsOnce) {
    animator.SetTrigger("leave");
    Frames(1);
    ASSERT_EQ(animator.CurrentState(), "once");
    // Drops what "cycle" delivered in its first frame. The "begin" of "once" is still expected
    // afterwards, so a state's opening event arrives in the frame after the change.
    recorder.Clear();
    // Two seconds are eight times the length, so an event at the very end, time 1.0, must not
    // repeat while the state stays on.
    Seconds(2.0);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(AnimatorEventTest, EventsPassedInTheFrameOfALeaveStillArriveBeforeTheChange) {
    animator.OnStateChanged.Subscribe(
        [this](const std::string&, const std::string& to) { recorder.Add("to " + to); });
    Frames(8);  // 0.133 s: begin and mid have happened
    recorder.Clear();
    Frames(6);  // 0.233 s, just short of the second pass
    animator.SetTrigger("leave");
    // The step runs from 0.233 to 0.283 s. The "begin" comes before the change, so it belongs to
    // the state being left; the one of "once" would only follow in a later frame.
    LongFrames(1, 0.05f);  // crosses 0.25 (begin) and leaves in the same frame
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"begin", "to once"}));
}

}  // namespace
