/*
 * Runs the animation controllers person.json and pet.json from the assets folder and checks that
 * the parameter settings lead to the expected states. A fixture for each loads the file and puts
 * an animator on an object. Its helper sets all the parameters, fires changeState and steps one
 * frame, and the tests then compare the state. Editing the names, conditions or event marks in
 * those files can therefore fail these tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/Recorder.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::LogLevel;

// Returns null if the file does not load, after recording a failure with the loader's message.
// EXPECT is used because GoogleTest's ASSERT macros return without a value and cannot be used in a
// function that returns one.
std::shared_ptr<const AnimatorController> LoadAsset(const char* name) {
    auto loaded = AnimatorController::Load(anim_test::RepositoryRoot() / "assets/animation" / name);
    EXPECT_TRUE(loaded.IsOk()) << loaded.Error();
    if (!loaded.IsOk()) {
        return nullptr;
    }
    return std::make_shared<const AnimatorController>(std::move(loaded).Value());
}

class PersonControllerTest : public anim_test::AnimFixture {
protected:
    // Has to be declared before the animator, because members are initialized in order of
    // declaration and the animator is built from this pointer.
    std::shared_ptr<const AnimatorController> controller = LoadAsset("person.json");
    Animator& animator = Object("Player").AddComponent<Animator>(controller);

    // Runs after every test on this fixture, including each row of the parameterized suite derived
    // from it.
    void TearDown() override { EXPECT_FALSE(log.Contains("", LogLevel::Warning)); }

    // The people's animation driver: every change of the bools fires changeState.
    void Change(bool walk, bool pet, bool working, int workId) {
        // All four values are set before the trigger and before the one frame, so the animator
        // does not step through a half-changed mixture of old and new settings.
        animator.SetBool("walk", walk);
        animator.SetBool("pet", pet);
        animator.SetBool("working", working);
        animator.SetInteger("workId", workId);
        animator.SetTrigger("changeState");
        Frames(1);
    }
};

TEST_F(PersonControllerTest, DeclaresTheParametersTheGameSets) {
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(animator.CurrentState(), "idle");
    // Read before any Change call, so the -1 has to be the default written in the asset.
    EXPECT_EQ(animator.GetInteger("workId"), -1);
    animator.SetFloat("moveSpeed", 3.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("moveSpeed"), 3.5f);
    for (const char* state :
         {"idle", "walk", "carry_idle", "carry_walk", "work_washing", "work_healing"}) {
        EXPECT_GE(controller->FindState(state), 0) << state;
    }
}

// One setting of the parameters, in the order Change takes them, and the state it has to lead to
// from a fresh animator.
struct PersonCase {
    bool walk;
    bool pet;
    bool working;
    int workId;
    const char* state;
};

class PersonStateTest : public PersonControllerTest,
                        public ::testing::WithParamInterface<PersonCase> {};

TEST_P(PersonStateTest, TheParametersPickTheState) {
    const PersonCase& c = GetParam();
    Change(c.walk, c.pet, c.working, c.workId);
    EXPECT_EQ(animator.CurrentState(), c.state);
}

// With working set, workId picks the kind of work: 0 is washing and 1 is healing. The rows without
// work use -1.
INSTANTIATE_TEST_SUITE_P(EverySetting, PersonStateTest,
                         ::testing::Values(PersonCase{false, false, false, -1, "idle"},
                                           PersonCase{true, false, false, -1, "walk"},
                                           PersonCase{false, true, false, -1, "carry_idle"},
                                           PersonCase{true, true, false, -1, "carry_walk"},
                                           PersonCase{false, false, true, 0, "work_washing"},
                                           PersonCase{false, false, true, 1, "work_healing"},
                                           // Work wins over walking should a caller leave walk set.
                                           PersonCase{true, true, true, 1, "work_healing"}));

TEST_F(PersonControllerTest, FollowsACarrierThroughAWash) {
    std::vector<std::string> states;
    // Fires changeState with nothing set, so the walk that follows starts after a trigger that had
    // no new state to ask for.
    Change(false, false, false, -1);
    Change(true, false, false, -1);  // walks to the desk
    states.push_back(animator.CurrentState());
    Change(false, false, false, -1);  // stops at the desk
    Change(false, true, false, -1);   // takes the pet
    states.push_back(animator.CurrentState());
    Change(true, true, false, -1);  // carries it to the station
    states.push_back(animator.CurrentState());
    Change(false, false, true, 0);  // washes
    states.push_back(animator.CurrentState());
    // workId is still 0 here while working is false, so a leftover id must not bring the washing
    // state back.
    Change(false, true, false, 0);  // done: holds the pet again
    states.push_back(animator.CurrentState());
    EXPECT_EQ(states, (std::vector<std::string>{"walk", "carry_idle", "carry_walk", "work_washing",
                                                "carry_idle"}));
}

TEST_F(PersonControllerTest, WorkStatesRelayTheirMarksEveryPass) {
    testing_support::Recorder recorder;
    animator.OnAnimationEvent.Subscribe([&](const std::string& name) { recorder.Add(name); });
    Change(false, false, true, 0);
    // The length is read from the asset, so the test still covers 2.25 passes if the clip is made
    // longer or shorter.
    const float length = controller->States()[controller->FindState("work_washing")].length;
    Seconds(2.0 * length + 0.25 * length);
    // With one mark of each kind per pass, two full passes give two of each. The extra quarter
    // pass reaches a third begin mark but not a third action mark, so the first has to lie early
    // in the pass and the second later than a quarter.
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "AnimationAction_Event"), 2);
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "AnimationBegin_Event"), 3);
}

class PetControllerTest : public anim_test::AnimFixture {
protected:
    std::shared_ptr<const AnimatorController> controller = LoadAsset("pet.json");
    Animator& animator = Object("Cat").AddComponent<Animator>(controller);

    void TearDown() override { EXPECT_FALSE(log.Contains("", LogLevel::Warning)); }

    // The pets' animation driver: one bool true, the other three false, in this order.
    void Only(const char* on) {
        // Comparing through std::string compares the text; two char pointers would compare
        // addresses. Exactly one bool ends up true if the name is one of these four, whichever was
        // true before.
        for (const char* name : {"onHands", "sleep", "takeCare", "eat"}) {
            animator.SetBool(name, std::string(name) == on);
        }
        // Fired after all four bools are final, so the transition is chosen from the finished
        // setting.
        animator.SetTrigger("changeState");
        Frames(1);
    }
};

struct PetCase {
    const char* on;
    const char* state;
};

class PetStateTest : public PetControllerTest, public ::testing::WithParamInterface<PetCase> {};

TEST_P(PetStateTest, EachOperationPlaysItsState) {
    Only(GetParam().on);
    EXPECT_EQ(animator.CurrentState(), GetParam().state);
}

// Parameter and state names are spelled differently, as in takeCare and take_care, so both are
// listed for each row.
INSTANTIATE_TEST_SUITE_P(EveryOperation, PetStateTest,
                         ::testing::Values(PetCase{"onHands", "on_hands"},
                                           PetCase{"sleep", "sleep"},
                                           PetCase{"takeCare", "take_care"},
                                           PetCase{"eat", "eat"}));

TEST_F(PetControllerTest, AWholeStayFromDeskToPen) {
    EXPECT_EQ(animator.CurrentState(), "idle");
    std::vector<std::string> states;
    // The pet goes back to onHands between operations, so this checks the way out of each state as
    // well as the way in, which the single-step cases above do not.
    for (const char* on :
         {"onHands", "takeCare", "onHands", "sleep", "onHands", "eat", "onHands"}) {
        Only(on);
        states.push_back(animator.CurrentState());
    }
    EXPECT_EQ(states, (std::vector<std::string>{"on_hands", "take_care", "on_hands", "sleep",
                                                "on_hands", "eat", "on_hands"}));
    // Checks just that the states exist. "run" is among them although Only has no parameter that
    // asks for it.
    for (const char* state : {"idle", "on_hands", "sleep", "take_care", "eat", "run"}) {
        EXPECT_GE(controller->FindState(state), 0) << state;
    }
}

}  // namespace
