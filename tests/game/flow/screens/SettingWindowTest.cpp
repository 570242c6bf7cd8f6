/*
 * Checks the settings panel together with the haptics controller, the settings store and a backend
 * that records vibrations instead of playing them. A choice goes from the switch, or from
 * SetTaptick, through TapticController to the store and the plugin; the switch is then set from
 * what the controller reports, not from what was asked. Opening the panel brings the switch up to
 * date in the same way. SetUp runs Init before any controller exists, and StartHaptics adds one
 * where a test needs it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/services/HapticsPlugin.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiToggle.h"
#include "game/flow/screens/SettingWindow.h"
#include "game/flow/screens/ToggleUIController.h"
#include "game/services/haptics/TapticController.h"
#include "tests/support/SceneFixture.h"

namespace Game::UI {
namespace {

using Game::TapticControl::TapticController;
using Game::TapticControl::TapticMode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests read and write the store under this key directly, so it must stay the same as the one
// TapticController uses.
constexpr const char* kKey = "TaptickEnable";

// The settings panel with its vibration switch and its open and close buttons, brought up
// as the canvas root brings it up (Init binds the buttons to Show and the switch's change
// to SetTaptick), next to the scene's haptics controller.
class SettingWindowTest : public testing_support::SceneFixture {
protected:
    engine::HapticsPlugin& plugin = scene.GetModule<engine::HapticsPlugin>();
    // Put in place while the fixture is built, before any controller starts, so no vibration can
    // go anywhere else.
    engine::RecordingHapticsBackend& recorder =
        plugin.SetBackend<engine::RecordingHapticsBackend>(scene.GetTime());

    engine::GameObject& windowObject = Object("Settings");
    SettingWindow& window = windowObject.AddComponent<SettingWindow>();
    engine::ClipPlayer& clips =
        windowObject.AddComponent<engine::ClipPlayer>(std::vector<engine::ClipPlayer::Clip>{
            {"ShowSettings", 0.5f, false}, {"HideSetting", 0.5f, false}});
    engine::GameObject& switchObject =
        scene.CreateObject("Vibration", &windowObject.GetTransform());
    engine::UiToggle& toggle = switchObject.AddComponent<engine::UiToggle>();
    Korvan::UI::ToggleUIController& switchUi =
        switchObject.AddComponent<Korvan::UI::ToggleUIController>();
    engine::GameObject& onState = scene.CreateObject("On", &switchObject.GetTransform());
    engine::GameObject& offState = scene.CreateObject("Off", &switchObject.GetTransform());
    // Stands outside the window, as a button that opens it must, and so outlives it. The close
    // button below is a child of the window.
    engine::UiButton& openButton = Object("OpenSettings").AddComponent<engine::UiButton>();
    engine::UiButton& closeButton =
        scene.CreateObject("Close", &windowObject.GetTransform()).AddComponent<engine::UiButton>();

    void SetUp() override {
        switchUi.handledToggle = &toggle;
        switchUi.onState = &onState;
        switchUi.offState = &offState;
        window.taptickEnable = &switchUi;
        window.showAnimation = &clips;
        window.openButton = &openButton;
        window.closeButton = &closeButton;
        // Has to come last, since it binds the buttons and the switch from the fields set above.
        window.Init();
    }

    // Starts the haptics controller with what is stored and lets it reach the plugin.
    void StartHaptics(std::optional<int> stored) {
        // Without a value the key is left out altogether, and the default is up to the controller:
        // the fresh install case then finds 1 in the store.
        if (stored) {
            scene.GetStore().SetInt(kKey, *stored);
        }
        Object("Taptic").AddComponent<TapticController>();
        Frames(2);
        ASSERT_TRUE(TapticController::IsInitialize());
    }
    // The switch as the player sees it.
    void ExpectSwitch(bool on) {
        // All three must agree, with exactly one of the two state objects active.
        EXPECT_EQ(toggle.IsOn(), on);
        EXPECT_EQ(onState.ActiveSelf(), on);
        EXPECT_EQ(offState.ActiveSelf(), !on);
    }
};

// One starting point for opening the panel. The name becomes part of the test's name, and shown is
// also what the store must hold afterwards, as 1 or 0.
struct StoredChoice {
    const char* name;
    std::optional<int> stored;  // none: a fresh install
    bool shown;
};

class SettingWindowOpenTest : public SettingWindowTest,
                              public testing::WithParamInterface<StoredChoice> {};

TEST_P(SettingWindowOpenTest, OpeningShowsTheStoredChoiceWithoutWritingIt) {
    const StoredChoice& c = GetParam();
    StartHaptics(c.stored);
    // Everything is set to the opposite of what is expected, so opening has to correct it. The
    // change is made silently, because a raised one would reach SetTaptick and store the wrong
    // choice before the panel opens.
    toggle.SetIsOn(!c.shown, false);  // the switch as the scene left it
    onState.SetActive(!c.shown);
    offState.SetActive(c.shown);

    window.Show(true);
    ExpectSwitch(c.shown);
    EXPECT_EQ(clips.CurrentClip(), "ShowSettings");
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(scene.GetStore().GetInt(kKey, -1), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(StoredChoices, SettingWindowOpenTest,
                         testing::Values(StoredChoice{"FreshInstall", std::nullopt, true},
                                         StoredChoice{"StoredOff", 0, false},
                                         StoredChoice{"StoredOn", 1, true}),
                         [](const testing::TestParamInfo<StoredChoice>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SettingWindowTest, AChoiceChangedElsewhereShowsTheNextTimeThePanelOpens) {
    StartHaptics(1);
    window.Show(true);
    ExpectSwitch(true);
    window.Show(false);
    EXPECT_EQ(clips.CurrentClip(), "HideSetting");

    // Changed through the controller, past the panel, so the store and the switch disagree until
    // the next Show(true).
    TapticController::TaptickEnable(false);
    ExpectSwitch(true);  // a closed panel is not touched
    window.Show(true);
    ExpectSwitch(false);
}

TEST_F(SettingWindowTest, SetTaptickStoresTheChoiceAndSilencesOrWakesTheVibrations) {
    StartHaptics(std::nullopt);
    window.Show(true);
    // One call has to reach four places: the store, the controller, the plugin and the look of the
    // switch.
    window.SetTaptick(false);
    EXPECT_EQ(scene.GetStore().GetInt(kKey, -1), 0);
    EXPECT_FALSE(TapticController::TaptickEnable());
    EXPECT_FALSE(plugin.IsEnabled());
    ExpectSwitch(false);
    TapticController::TriggerTaptic(TapticMode::Light);
    EXPECT_THAT(recorder.Kinds(), IsEmpty());

    window.SetTaptick(true);
    EXPECT_EQ(scene.GetStore().GetInt(kKey, -1), 1);
    ExpectSwitch(true);
    TapticController::TriggerTaptic(TapticMode::Light);
    // A single entry shows that the vibration asked for while the choice was off was dropped, not
    // kept for later.
    EXPECT_THAT(recorder.Kinds(), ElementsAre(engine::HapticKind::Light));
}

TEST_F(SettingWindowTest, PressingTheSwitchStoresEachFlipAndItsLookFollows) {
    StartHaptics(std::nullopt);
    window.Show(true);
    // A fresh install starts switched on, so the first press gives false.
    for (bool expected : {false, true, false}) {
        ASSERT_TRUE(toggle.Press());
        EXPECT_EQ(scene.GetStore().GetInt(kKey, -1), expected ? 1 : 0);
        ExpectSwitch(expected);
    }
}

TEST_F(SettingWindowTest, TheButtonsOpenAndCloseThePanelBoundOnceHoweverOftenInitRuns) {
    StartHaptics(0);
    // SetUp has already run Init once. A second listener on the switch or a button would carry out
    // each press twice.
    window.Init();
    EXPECT_EQ(openButton.OnClick.Count(), 1u);
    EXPECT_EQ(closeButton.OnClick.Count(), 1u);
    EXPECT_EQ(toggle.OnValueChanged.Count(), 1u);

    ASSERT_TRUE(openButton.Press());
    EXPECT_EQ(clips.CurrentClip(), "ShowSettings");
    ExpectSwitch(false);  // brought up to date on opening, as Show(true) does
    // Lets the 0.5 s opening clip finish before the panel is closed.
    Frames(40);
    ASSERT_TRUE(closeButton.Press());
    EXPECT_EQ(clips.CurrentClip(), "HideSetting");
}

// The backdrop under the open panel keeps presses off the world; a tap on it (outside the
// panel) closes the panel, and it goes with the panel.
TEST_F(SettingWindowTest, ATapOutsideTheOpenPanelClosesIt) {
    StartHaptics(0);
    auto& backdrop = Object("Backdrop").AddComponent<engine::UiButton>();
    window.backdrop = &backdrop;
    // The backdrop was not set when SetUp ran Init, so Init has to run again to bind it and to
    // switch it off.
    window.Init();
    EXPECT_FALSE(backdrop.GetGameObject().ActiveSelf()) << "no backdrop while the panel is shut";

    ASSERT_TRUE(openButton.Press());
    EXPECT_TRUE(backdrop.GetGameObject().ActiveSelf());
    Frames(40);
    ASSERT_TRUE(backdrop.Press());
    EXPECT_EQ(clips.CurrentClip(), "HideSetting");
    // Read with no frames in between: the backdrop goes as soon as closing starts, so it does not
    // hold presses back while the clip plays.
    EXPECT_FALSE(backdrop.GetGameObject().ActiveSelf());
}

TEST_F(SettingWindowTest, APanelThatGoesLeavesTheOutsideButtonAndTheSwitchUnbound) {
    // Moved out so that it survives the window, as the open button does by its place. Both then
    // take presses with no listener left that could call into the destroyed window.
    switchObject.GetTransform().SetParent(nullptr, true);
    scene.Destroy(windowObject);
    Frames(1);
    EXPECT_TRUE(openButton.OnClick.Empty());
    EXPECT_TRUE(toggle.OnValueChanged.Empty());
    EXPECT_TRUE(openButton.Press());
    EXPECT_TRUE(toggle.Press());
}

TEST_F(SettingWindowTest, WithoutAHapticsControllerNothingIsStoredAndTheSwitchSaysOff) {
    // StartHaptics is left out on purpose. The call asks for on, but with no controller to accept
    // it nothing is written, and the switch shows off.
    window.SetTaptick(true);
    EXPECT_FALSE(scene.GetStore().HasKey(kKey));
    ExpectSwitch(false);
}

}  // namespace
}  // namespace Game::UI
