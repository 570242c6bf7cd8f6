/*
 * Checks that playing a panel's clips moves its pose, switches its object on and off, and reports
 * finished clips. SetUp gives the animator three clips and motions for two of them, then hides the
 * window. Tests play clips by name, run frames of 1/60 s and read the current pose, the active
 * flag and the list of finished clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPanelAnimator.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::UiPanelAnimator;
using Pose = UiPanelAnimator::Pose;
using Visibility = UiPanelAnimator::Visibility;

// A window that fades and slides up in 0.5 s and fades out in 0.25 s, starting hidden.
class UiPanelAnimatorTest : public ui_test::UiFixture {
protected:
    engine::UiPanel& window = Place<engine::UiPanel>("Settings", {0, 0}, {600, 400});
    UiPanelAnimator& animation = window.GetGameObject().AddComponent<UiPanelAnimator>();
    std::vector<std::string> finished;

    void SetUp() override {
        // Name, seconds, and whether the clip loops.
        animation.clips = {{"Show", 0.5f, false}, {"Hide", 0.25f, false}, {"Wiggle", 0.5f, true}};
        // A motion runs from its first pose to its second. A pose is alpha, scale and offset, and
        // a default one is the resting state: alpha 1, scale 1, no offset.
        animation.motions = {
            {"Show", Visibility::Show, Pose{0.0f, 0.8f, {0.0f, -100.0f}}, Pose{},
             UiPanelAnimator::Ease::Linear},
            {"Hide", Visibility::Hide, Pose{}, Pose{0.0f, 1.0f, {0.0f, 0.0f}},
             UiPanelAnimator::Ease::Linear},
        };
        animation.OnClipFinished.Subscribe(
            [this](const std::string& name) { finished.push_back(name); });
        window.GetGameObject().SetActive(false);
    }
    // The object's own flag: it stays true under an inactive parent.
    bool Shown() const { return window.GetGameObject().ActiveSelf(); }
};

TEST_F(UiPanelAnimatorTest, ShowActivatesAtOnceAndAnimatesInOverTheClip) {
    ASSERT_TRUE(animation.Play("Show"));
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(animation.CurrentPose().alpha, 0.0f);  // no frame drawn at full alpha
    EXPECT_FLOAT_EQ(animation.CurrentPose().offset.y, -100.0f);
    // 0.25 s of 0.5 s: scale is 0.8 + 0.2 / 2 = 0.9.
    Frames(15);
    EXPECT_NEAR(animation.CurrentPose().alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(animation.CurrentPose().scale, 0.9f, 1e-4f);
    EXPECT_NEAR(animation.CurrentPose().offset.y, -50.0f, 1e-2f);
    Frames(15);
    EXPECT_FLOAT_EQ(animation.CurrentPose().alpha, 1.0f);
    EXPECT_FLOAT_EQ(animation.CurrentPose().offset.y, 0.0f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(finished, (std::vector<std::string>{"Show"}));
}

TEST_F(UiPanelAnimatorTest, HideAnimatesOutAndDeactivatesAtTheEnd) {
    animation.Play("Show");
    Frames(30);
    animation.Play("Hide");
    Frames(14);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(animation.CurrentPose().alpha, 1.0f - 14.0f / 15.0f, 1e-4f);
    Frames(1);  // 0.25 s
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(animation.CurrentPose().alpha, 0.0f);
    EXPECT_EQ(finished, (std::vector<std::string>{"Show", "Hide"}));
}

TEST_F(UiPanelAnimatorTest, ShowingAgainDuringHideKeepsThePanel) {
    animation.Play("Show");
    Frames(30);
    animation.Play("Hide");
    Frames(5);
    // Cuts Hide off after 5 of its 15 frames, so neither its deactivation nor its finished event
    // may arrive later.
    animation.Play("Show");
    Frames(60);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(animation.CurrentPose().alpha, 1.0f);
    EXPECT_EQ(finished, (std::vector<std::string>{"Show", "Show"}));
}

TEST_F(UiPanelAnimatorTest, HidingAHiddenPanelDoesNothing) {
    EXPECT_FALSE(animation.Play("Hide"));
    Frames(30);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(finished.empty());
}

TEST_F(UiPanelAnimatorTest, AClipWithoutAMotionOnlyKeepsTime) {
    // SetUp left the window off, and Wiggle has no Show motion to switch it on.
    window.GetGameObject().SetActive(true);
    ASSERT_TRUE(animation.Play("Wiggle"));
    // Three rounds of 0.5 s; a clip that did not loop would have stopped.
    Frames(90);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(animation.IsPlaying("Wiggle"));
    EXPECT_FLOAT_EQ(animation.CurrentPose().alpha, 1.0f);
}

TEST_F(UiPanelAnimatorTest, AChildOfAHiddenCanvasCannotBeShown) {
    canvasObject.SetActive(false);
    EXPECT_FALSE(animation.Play("Show"));
    EXPECT_TRUE(Shown());  // switched on, yet still hidden by its canvas
    EXPECT_FALSE(animation.IsPlaying());
}

}  // namespace
