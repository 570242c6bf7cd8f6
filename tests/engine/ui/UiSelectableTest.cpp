/*
 * Checks when buttons and toggles accept a press and when they tell their subscribers. Press is
 * called directly on the element, so neither a pointer position nor the canvas hit test is
 * involved. The button test runs once per table row; the toggle tests collect the values heard, in
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiToggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::UiButton;
using engine::UiToggle;

class UiSelectableTest : public ui_test::UiFixture {};

// Four conditions, then raised: whether Press should return true and OnClick fire once.
struct PressCase {
    const char* what;
    bool interactable;
    bool active;
    bool parentActive;
    bool enabled;
    bool raised;
};

// The fixture base provides Place and the parameter base provides GetParam.
class UiButtonPressTest : public UiSelectableTest,
                          public ::testing::WithParamInterface<PressCase> {};

TEST_P(UiButtonPressTest, APressClicksOnlyAnInteractableVisibleButton) {
    const PressCase& c = GetParam();
    engine::GameObject& window = Object("Window");
    UiButton& button = Place<UiButton>("Buy", {0, 0}, {100, 100}, &window);
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    button.interactable = c.interactable;
    button.GetGameObject().SetActive(c.active);
    window.SetActive(c.parentActive);
    button.SetEnabled(c.enabled);

    EXPECT_EQ(button.Press(), c.raised) << c.what;
    EXPECT_EQ(clicks, c.raised ? 1 : 0) << c.what;
}

// Each row after the first breaks one condition alone, so a failure points to the check that is
// missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiButtonPressTest,
    ::testing::Values(PressCase{"ready", true, true, true, true, true},
                      PressCase{"greyed out", false, true, true, true, false},
                      PressCase{"hidden", true, false, true, true, false},
                      PressCase{"in a hidden window", true, true, false, true, false},
                      PressCase{"component disabled", true, true, true, false, false}));

TEST_F(UiSelectableTest, ToggleNotifiesOnlyWhenAskedAndOnlyOnAChange) {
    UiToggle& toggle = Place<UiToggle>("Vibration", {0, 0}, {80, 40});
    std::vector<bool> heard;
    toggle.OnValueChanged.Subscribe([&](bool on) { heard.push_back(on); });

    // The second argument is whether to notify; it defaults to true, as the later calls show.
    toggle.SetIsOn(true, false);  // brought up to date with the stored setting
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(heard.empty());

    toggle.SetIsOn(true);  // no change
    EXPECT_TRUE(heard.empty());

    toggle.SetIsOn(false);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(UiSelectableTest, PressingAToggleFlipsItWhileInteractable) {
    UiToggle& toggle = Place<UiToggle>("Vibration", {0, 0}, {80, 40});
    std::vector<bool> heard;
    toggle.OnValueChanged.Subscribe([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(toggle.Press());
    EXPECT_TRUE(toggle.Press());
    // After on and off, the refused press must leave the toggle off and add nothing to heard.
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Press());
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
