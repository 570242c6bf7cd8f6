/*
 * Checks that the movement hint appears with the tutorial's first step, fades out once the player
 * really walks, and stays away for a player who is already past that step. A scripted driver plays
 * the finger on the joystick, which the hint's player reads. MakeHint builds the panel and its
 * wiring in whichever launch it is given, so the same setup serves a fresh game and a relaunched
 * one.
 */
#include <gtest/gtest.h>

#include "engine/input/Joystick.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/actors/people/InventoryController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/flow/tutorial/MoveHint.h"
#include "tests/game/flow/tutorial/TutorialFixture.h"

namespace tutorial_test {
namespace {

// A tutorial of two steps, the player's joystick driven by the test, and the hint panel.
class MoveHintTest : public TutorialTest {
protected:
    // The driver is added to the joystick, so the joystick must be declared first. These members
    // belong to the first launch.
    engine::Joystick& joystick = launch->scene.GetModule<engine::Joystick>();
    engine::JoystickScriptDriver& finger = joystick.AddDriver<engine::JoystickScriptDriver>();
    // Pointers to the steps are kept so that a test can finish one by setting its reached flag.
    std::vector<ScriptedStep*> steps{&launch->AddStep({"First", {QueueSpawn::Cat}}),
                                     &launch->AddStep({"Second", {QueueSpawn::Cat}})};

    MoveHint& MakeHint(TutorialLaunch& game) {
        engine::GameObject& holder = game.scene.CreateObject("MoveHint");
        MoveHint& hint = holder.AddComponent<MoveHint>();
        engine::GameObject& panel = game.scene.CreateObject("Panel", &holder.GetTransform());
        panel.SetActive(false);
        auto& plate = panel.AddComponent<engine::UiImage>();
        // The plate is translucent from the start, so the fade has to run from 0.8 down to 0, not
        // from 1.
        plate.colour = {0.1f, 0.1f, 0.1f, 0.8f};
        auto& player = game.scene.CreateObject("Player").AddComponent<PlayerController>();
        player.joystick = &game.scene.GetModule<engine::Joystick>();
        hint.tutorial = game.tutorial;
        hint.player = &player;
        hint.panel = &panel;
        return hint;
    }
};

TEST_F(MoveHintTest, ShowsWhenTheFirstStepBeginsAndFadesAfterTheFirstWalk) {
    MoveHint& hint = MakeHint(*launch);
    launch->Seconds(2.0);
    EXPECT_FALSE(hint.panel->ActiveSelf()) << "the avatar choice is still up";

    launch->Start();
    launch->Frames(2);
    ASSERT_TRUE(hint.panel->ActiveSelf());
    auto& plate = *hint.panel->GetComponent<engine::UiImage>();
    EXPECT_FLOAT_EQ(plate.colour.a, 0.8f);

    // A touch that does not deflect the stick far enough is no walk.
    finger.SetDirection({0.1f, 0.0f});
    // A stick held at 0.1 for a whole second must leave the hint at its full 0.8.
    finger.Begin();
    launch->Seconds(1.0);
    EXPECT_TRUE(hint.IsShown());
    EXPECT_FLOAT_EQ(plate.colour.a, 0.8f);

    finger.SetDirection({0.0f, 1.0f});
    // Stops part of the way through the fade, where the alpha must lie strictly between 0 and 0.8.
    // The wait of kFadeSeconds below then outlasts the rest of it.
    launch->Seconds(0.3);
    EXPECT_TRUE(hint.panel->ActiveSelf()) << "fading";
    EXPECT_LT(plate.colour.a, 0.8f);
    EXPECT_GT(plate.colour.a, 0.0f);
    launch->Seconds(MoveHint::kFadeSeconds);
    EXPECT_FALSE(hint.panel->ActiveSelf());

    finger.End();
    launch->Seconds(1.0);
    EXPECT_FALSE(hint.IsShown()) << "once gone it stays gone";
}

TEST_F(MoveHintTest, APlayerPastTheFirstStepNeverSeesIt) {
    launch->Start();
    launch->Frames(2);
    steps[0]->reached = true;
    // The relaunch must come after the tutorial has moved on to index 1, the second step, or the
    // player would still be in the first.
    ASSERT_TRUE(launch->FramesUntil([&] { return launch->tutorial->TutorialStep() == 1; }));

    // Steps and hint are made anew in the returned launch. The fixture's joystick, finger and
    // steps refer to the earlier one, so the lines below do not use them.
    TutorialLaunch& again = Relaunch();
    again.AddStep({"First", {QueueSpawn::Cat}});
    again.AddStep({"Second", {QueueSpawn::Cat}});
    MoveHint& hint = MakeHint(again);
    again.Start();
    again.Seconds(1.0);
    EXPECT_FALSE(hint.panel->ActiveSelf());
    EXPECT_FALSE(hint.IsShown());
}

}  // namespace
}  // namespace tutorial_test
