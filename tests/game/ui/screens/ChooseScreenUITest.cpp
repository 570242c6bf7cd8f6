/*
 * Tests a two-way choice panel: the first press raises OnSelect with the pick and then starts the
 * hide clip, and later presses are ignored. The fixture collects the picks that are raised; the
 * clip player is optional.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "game/ui/screens/ChooseScreenUI.h"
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
    // Starts true so that the check fails if the subscriber is never called, not just if the clip
    // is already playing.
    bool hidingWhenRaised = true;
    screen.OnSelect.Subscribe([&](bool) { hidingWhenRaised = clips.IsPlaying("Hide"); });
    screen.Init();
    EXPECT_FALSE(screen.IsChoosed());

    screen.Choose_Click(false);
    EXPECT_FALSE(hidingWhenRaised);
    EXPECT_TRUE(clips.IsPlaying("Hide"));
    EXPECT_TRUE(screen.IsChoosed());
    // Fifteen frames of 1/60 s make 0.25 s, half of the 0.5 s clip. A replay would put the
    // normalised time back to 0.
    Frames(15);
    screen.Choose_Click(true);
    EXPECT_EQ(picks, std::vector<bool>{false});
    EXPECT_NEAR(clips.NormalizedTime(), 0.5f, 1e-4f) << "a late press must not replay the hide";
}

TEST_F(ChooseScreenUITest, APanelWithoutClipsStillRaisesThePick) {
    screen.Choose_Click(true);
    EXPECT_EQ(picks, std::vector<bool>{true});
}

}  // namespace
}  // namespace Game::UI
