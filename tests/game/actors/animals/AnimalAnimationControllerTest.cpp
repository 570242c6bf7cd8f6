/*
 * Plays a pet's animations through its controller and checks the animator's bools, its trigger and
 * the state it ends in. Going through every ordered pair of operations shows whether one operation
 * clears what another had set. A second test copies a pet and checks that the copy's controller
 * drives the copy's animator and not the original's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/actors/animals/PetFixture.h"

namespace {

using pet_test::PetFixture;

class AnimalAnimationControllerTest : public PetFixture {};

// An operation as a member pointer, with the four bools it must leave and the state the animator
// must reach. The order of the bools has to match what Bools() returns.
struct StateCase {
    const char* operation;
    void (AnimalAnimationController::*play)();
    std::vector<bool> bools;  // onHands, sleep, takeCare, eat
    const char* state;        // the shipped machine's state once it re-evaluated
};

// Exactly one bool is true in each row, so a bool that was not cleared shows up as a second true.
const StateCase kStates[] = {
    {"OnHandsAnimation",
     &AnimalAnimationController::OnHandsAnimation,
     {true, false, false, false},
     "on_hands"},
    {"SleepAnimation",
     &AnimalAnimationController::SleepAnimation,
     {false, true, false, false},
     "sleep"},
    {"TakeCareAnimation",
     &AnimalAnimationController::TakeCareAnimation,
     {false, false, true, false},
     "take_care"},
    {"EatAnimation", &AnimalAnimationController::EatAnimation, {false, false, false, true}, "eat"},
};

TEST_F(AnimalAnimationControllerTest, EachOperationSetsItsBoolAloneAndFiresChangeState) {
    BaseAnimal& pet = MakePet();
    AnimalAnimationController& animations = *pet.animations;
    engine::Animator& animator = AnimatorOf(pet);
    // From every state to every other, so a bool left over from the one before shows.
    for (const StateCase& from : kStates) {
        // Includes from and to being the same operation, which gives 16 pairs.
        for (const StateCase& to : kStates) {
            (animations.*from.play)();
            // Lets the animator settle in the starting state before the change under test.
            Frames(1);
            // A change into the state already playing leaves the trigger waiting.
            animator.ResetTrigger("changeState");

            (animations.*to.play)();
            EXPECT_EQ(Bools(pet), to.bools) << from.operation << " then " << to.operation;
            // Checked before the next frame, because the animator may use up the trigger when it
            // changes state.
            EXPECT_TRUE(animator.GetTrigger("changeState")) << to.operation;
            // The state follows only when the animator evaluates its bools and trigger again, so a
            // frame must run first.
            Frames(1);
            EXPECT_EQ(animator.CurrentState(), to.state)
                << from.operation << " then " << to.operation;
        }
    }
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Warning)) << "every name is in pet.json";
}

TEST_F(AnimalAnimationControllerTest, ACopyDrivesItsOwnModel) {
    BaseAnimal& pet = MakePet();
    engine::GameObject& copy = scene.Instantiate(pet.GetGameObject());
    BaseAnimal& cloned = *copy.GetComponent<BaseAnimal>();
    // Instantiate has to redirect the pointer to the copied controller. If it still pointed at the
    // original, the copy would animate the wrong pet.
    ASSERT_NE(cloned.animations, pet.animations);
    EXPECT_EQ(&cloned.animations->GetGameObject(),
              &copy.GetTransform().GetChild(0).GetGameObject());

    // Eating is started on the copy alone, so the bool must be set there and stay false on the
    // original.
    cloned.animations->EatAnimation();
    EXPECT_TRUE(AnimatorOf(cloned).GetBool("eat"));
    EXPECT_FALSE(AnimatorOf(pet).GetBool("eat"));
}

}  // namespace
