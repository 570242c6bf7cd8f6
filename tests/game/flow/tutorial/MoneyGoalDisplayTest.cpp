/*
 * Runs a tutorial with a single money step and watches the goal panel follow it. The fixture wires
 * the display to the tutorial, panel, text and bar; the tests then start the tutorial, add money
 * to the player's wallet and run frames so that the display can catch up. The formatting of the
 * amount is checked separately, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/tutorial/MoneyGoalDisplay.h"
#include "game/flow/tutorial/WaitForMoneyCount.h"
#include "tests/game/flow/tutorial/TutorialFixture.h"

namespace tutorial_test {
namespace {

// A tutorial whose one step asks for 180 in the wallet, and the goal panel beside the wallet.
class MoneyGoalDisplayTest : public TutorialTest {
protected:
    // The display sits on the panel's parent, so hiding the panel leaves the display's own object
    // active. The base fixture is built first, which is why launch can be used in these
    // initialisers.
    engine::GameObject& holder = launch->scene.CreateObject("MoneyGoal");
    MoneyGoalDisplay& display = holder.AddComponent<MoneyGoalDisplay>();
    engine::GameObject& panel = launch->scene.CreateObject("Panel", &holder.GetTransform());
    engine::UiText& text =
        launch->scene.CreateObject("Text", &panel.GetTransform()).AddComponent<engine::UiText>();
    engine::UiImage& bar =
        launch->scene.CreateObject("Bar", &panel.GetTransform()).AddComponent<engine::UiImage>();

    void SetUp() override {
        panel.SetActive(false);
        display.tutorial = launch->tutorial;
        display.panel = &panel;
        display.amountText = &text;
        display.fillBar = &bar;
        auto& step = launch->scene.CreateObject("Earn").AddComponent<WaitForMoneyCount>();
        step.stepName = "earn_money";
        step.requireMoneyCount = 180;
        // The step has to be in the list before a test calls Start.
        launch->tutorial->tutorialSteps.push_back(&step);
    }

    // Goes through the global canvas controller's wallet, not through the display, so the display
    // has to notice the change itself.
    static void Earn(int money) {
        Game::UI::GlobalCanvasController::PlayerMoneyController()->AddMoney(money);
    }
};

TEST_F(MoneyGoalDisplayTest, TheGoalShowsWhileTheStepRunsAndFillsAsMoneyComesIn) {
    launch->Frames(3);
    EXPECT_FALSE(panel.ActiveSelf()) << "the tutorial has not begun";

    launch->Start();
    launch->Frames(2);
    ASSERT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(text.text, "0/180$");
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);

    Earn(90);
    launch->Frames(1);
    EXPECT_EQ(text.text, "90/180$");
    // 90 of 180 fills half the bar.
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);

    // The wallet now holds 190, past the goal of 180, which completes the step and with it the
    // whole tutorial.
    Earn(100);
    ASSERT_TRUE(launch->FramesUntil([&] { return launch->tutorial->IsComplete(); }));
    launch->Frames(2);
    EXPECT_FALSE(panel.ActiveSelf()) << "the step is over";
}

// GoalText needs no object, hence a plain TEST. The wallet amount is held between 0 and the goal:
// 250 reads as 180, and -5 as 0.
TEST(MoneyGoalText, TheWalletIsShownUpToTheGoal) {
    EXPECT_EQ(MoneyGoalDisplay::GoalText(0, 180), "0/180$");
    EXPECT_EQ(MoneyGoalDisplay::GoalText(120, 180), "120/180$");
    EXPECT_EQ(MoneyGoalDisplay::GoalText(250, 180), "180/180$");
    EXPECT_EQ(MoneyGoalDisplay::GoalText(-5, 180), "0/180$");
}

}  // namespace
}  // namespace tutorial_test
