/*
 * Follows an avatar pick from a button press or a direct click call to the OnSelect subscribers,
 * and checks when the hide clip starts relative to it. The base fixture records the raised picks
 * in a vector; the derived one adds two buttons, which reach the screen only after Init has bound
 * them. The last test looks at what stays bound once the panel is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/ui/UiButton.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "tests/support/SceneFixture.h"

namespace Game::UI {
namespace {

class ChooseScreenUITest : public testing_support::SceneFixture {
protected:
    engine::GameObject& panel = Object("ChooseScreen");
    ChooseScreenUI& screen = panel.AddComponent<ChooseScreenUI>();
    std::vector<bool> picks;

    void SetUp() override {
        screen.OnSelect.Subscribe([this](bool isMale) { picks.push_back(isMale); });
    }
};

TEST_F(ChooseScreenUITest, ThePickIsRaisedBeforeTheHideStartsAndOnlyTheFirstCounts) {
    auto& clips = panel.AddComponent<engine::ClipPlayer>(
        std::vector<engine::ClipPlayer::Clip>{{"Hide", 0.5f, false}});
    screen.hideAnimation = &clips;
    // Starts true so that the check below also fails if the handler never runs; it turns false
    // only when the event arrives before the clip plays.
    bool hidingWhenRaised = true;
    screen.OnSelect.Subscribe([&](bool) { hidingWhenRaised = clips.IsPlaying("Hide"); });
    screen.Init();
    EXPECT_FALSE(screen.IsChoosed());

    screen.Choose_Click(false);
    EXPECT_FALSE(hidingWhenRaised);
    EXPECT_TRUE(clips.IsPlaying("Hide"));
    EXPECT_TRUE(screen.IsChoosed());
    // Half the clip: 15 frames of 1/60 s make 0.25 s of the 0.5 s hide. A replay by the second
    // click would put the time back to 0.
    Frames(15);
    screen.Choose_Click(true);
    EXPECT_EQ(picks, std::vector<bool>{false});
    EXPECT_NEAR(clips.NormalizedTime(), 0.5f, 1e-4f) << "a late press must not replay the hide";
}

// hideAnimation is left unset and Init is not called, so the click has to raise the pick without
// either.
TEST_F(ChooseScreenUITest, APanelWithoutClipsStillRaisesThePick) {
    screen.Choose_Click(true);
    EXPECT_EQ(picks, std::vector<bool>{true});
}

// The scene sets the two buttons; Init binds them, so the choice is made through the canvas
// model as a player's press makes it.
class ChooseScreenButtonsTest : public ChooseScreenUITest,
                                public testing::WithParamInterface<bool> {
protected:
    engine::UiButton& male =
        scene.CreateObject("Male", &panel.GetTransform()).AddComponent<engine::UiButton>();
    engine::UiButton& female =
        scene.CreateObject("Female", &panel.GetTransform()).AddComponent<engine::UiButton>();

    void SetUp() override {
        ChooseScreenUITest::SetUp();
        screen.maleButton = &male;
        screen.femaleButton = &female;
    }
};

TEST_P(ChooseScreenButtonsTest, EachButtonPicksItsAvatarOnceBoundByInit) {
    const bool isMale = GetParam();
    engine::UiButton& pressed = isMale ? male : female;
    pressed.Press();
    EXPECT_TRUE(picks.empty()) << "nothing is bound before Init";

    screen.Init();
    screen.Init();  // bound anew, not twice
    EXPECT_EQ(male.OnClick.Count(), 1u);
    EXPECT_EQ(female.OnClick.Count(), 1u);
    ASSERT_TRUE(pressed.Press());
    EXPECT_EQ(picks, std::vector<bool>{isMale});
}

INSTANTIATE_TEST_SUITE_P(EitherAvatar, ChooseScreenButtonsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "Male" : "Female";
                         });

using ChooseScreenEndTest = ChooseScreenButtonsTest;

TEST_F(ChooseScreenEndTest, APanelThatGoesLeavesItsButtonsUnbound) {
    screen.Init();
    // Moved out of the panel so that it outlives the panel and its event can still be inspected.
    male.GetTransform().SetParent(nullptr, true);
    scene.Destroy(panel);
    Frames(1);
    EXPECT_TRUE(male.OnClick.Empty());
    EXPECT_TRUE(male.Press());  // nothing to call into
}

}  // namespace
}  // namespace Game::UI
