/*
 * Checks that a list of objects stays inactive while the avatar choice is open and comes back once
 * a pick is made or the choice panel is inactive. The hider does its work as frames run, so the
 * tests step a frame before they read the objects.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/HiddenDuringAvatarChoice.h"
#include "tests/support/SceneFixture.h"

namespace {

using Game::UI::ChooseScreenUI;
using Game::UI::HiddenDuringAvatarChoice;

class HiddenDuringAvatarChoiceTest : public testing_support::SceneFixture {
protected:
    engine::GameObject& choiceObject = Object("Choice");
    ChooseScreenUI& choice = choiceObject.AddComponent<ChooseScreenUI>();
    engine::GameObject& gear = Object("Gear");
    engine::GameObject& helpers = Object("Helpers");
    HiddenDuringAvatarChoice& hider = Object("Hider").AddComponent<HiddenDuringAvatarChoice>();

    void SetUp() override {
        hider.chooseScreen = &choice;
        hider.objects = {&gear, &helpers};
    }
};

TEST_F(HiddenDuringAvatarChoiceTest, TheControlsWaitForThePick) {
    Frames(1);
    EXPECT_FALSE(gear.ActiveSelf());
    EXPECT_FALSE(helpers.ActiveSelf());
    // No button or canvas root takes part: the pick alone must release both objects by the next
    // frame.
    choice.Choose_Click(true);
    Frames(1);
    EXPECT_TRUE(gear.ActiveSelf());
    EXPECT_TRUE(helpers.ActiveSelf());
}

TEST_F(HiddenDuringAvatarChoiceTest, AReturningPlayerWithoutAChoiceScreenKeepsThem) {
    choiceObject.SetActive(false);  // the canvas root's Init(false)
    Frames(1);
    EXPECT_TRUE(gear.ActiveSelf());
    EXPECT_TRUE(helpers.ActiveSelf());
}

}  // namespace
