/*
 * Checks that SetOn brings the switch and its on and off objects to the same state without raising
 * OnValueChanged. A listener may store what that event reports, so a silent update keeps a mere
 * redraw from being written back as a choice. The state objects may be missing, but the switch may
 * not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiToggle.h"
#include "game/flow/screens/ToggleUIController.h"
#include "tests/support/SceneFixture.h"

namespace Korvan::UI {
namespace {

class ToggleUIControllerTest : public testing_support::SceneFixture {
protected:
    engine::GameObject& switchObject = Object("Vibration");
    engine::UiToggle& toggle = switchObject.AddComponent<engine::UiToggle>();
    ToggleUIController& controller = switchObject.AddComponent<ToggleUIController>();
    engine::GameObject& onState = scene.CreateObject("On", &switchObject.GetTransform());
    engine::GameObject& offState = scene.CreateObject("Off", &switchObject.GetTransform());
    // Collects the values OnValueChanged raises; SetOn must leave it empty.
    std::vector<bool> heard;

    void SetUp() override {
        controller.handledToggle = &toggle;
        controller.onState = &onState;
        controller.offState = &offState;
        toggle.OnValueChanged.Subscribe([this](bool on) { heard.push_back(on); });
    }
};

TEST_F(ToggleUIControllerTest, EachStateShowsItsOwnObjectAndTellsNoListener) {
    // From the scene's starting look (both shown, switch off) through every change and
    // repeat, so a stale object or a missed repeat shows up.
    for (bool isOn : {false, true, true, false, true}) {
        controller.SetOn(isOn);
        EXPECT_EQ(toggle.IsOn(), isOn);
        EXPECT_EQ(onState.ActiveSelf(), isOn);
        EXPECT_EQ(offState.ActiveSelf(), !isOn);
    }
    EXPECT_TRUE(heard.empty()) << "bringing the switch up to date must not write the setting";
}

TEST_F(ToggleUIControllerTest, ASwitchWithoutStateObjectsStillFollows) {
    // Only the fields are cleared. The objects still exist and are both active, as they were
    // built, so finding them unchanged shows that SetOn touched the switch alone.
    controller.onState = nullptr;
    controller.offState = nullptr;
    controller.SetOn(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(onState.ActiveSelf());
    EXPECT_TRUE(offState.ActiveSelf());
}

TEST(ToggleUIControllerDeathTest, ASwitchlessControllerSaysWhatIsMissing) {
    engine::Scene scene;
    auto& controller = scene.CreateObject("Vibration").AddComponent<ToggleUIController>();
    // Nothing is wired, so the call must end the process and name the field that was left unset.
    EXPECT_DEATH(controller.SetOn(true), "handledToggle is not set");
}

}  // namespace
}  // namespace Korvan::UI
