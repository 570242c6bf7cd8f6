/*
 * Checks the canvas root against a scene assembled in code. Tests wire the component pointers
 * first, call Init, then press buttons, move money or run frames, and read the outcome from the
 * clip players, the settings store and the list of heard picks. The root and its wallet are also
 * reachable through class-wide entry points that are not tied to one test, so the fixture insists
 * that both are null at the start and clears the wallet at the end. Time is counted in frames, 60
 * to the second. The closing tests check that a pointer the root cannot do without ends the
 * process with a message naming it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPanelAnimator.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/clinic/assistants/BuyButton.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/screens/LeaderboardScreen.h"
#include "game/flow/screens/SettingWindow.h"
#include "game/flow/screens/ToggleUIController.h"
#include "tests/support/SceneFixture.h"

namespace Game::UI {
namespace {

using engine::UiPanelAnimator;
using Game::Metagame::PlayerMoneyController;

// A canvas root built in code: its wallet with the wallet's text, a transition, the avatar
// panel (two buttons, a 0.5 s hiding clip that deactivates it), the assistant screen with
// its two buttons and the leaderboard. The avatar buttons are set on the panel, as the
// scene sets them; the panel binds them when the root brings it up.
class GlobalCanvasControllerTest : public testing_support::SceneFixture {
protected:
    // Members are built from top to bottom, so the order counts: Child parents to canvasObject and
    // Button falls back to chooseObject, and both must exist before the members that call those
    // helpers.
    engine::GameObject& canvasObject = Object("Canvas");
    GlobalCanvasController& canvas = canvasObject.AddComponent<GlobalCanvasController>();
    engine::GameObject& walletObject = Child("Money");
    PlayerMoneyController& wallet = walletObject.AddComponent<PlayerMoneyController>();
    engine::UiText& text = scene.CreateObject("MoneyText", &walletObject.GetTransform())
                               .AddComponent<engine::UiText>();

    engine::GameObject& transitionObject = Child("Transition");
    engine::ClipPlayer& transition = transitionObject.AddComponent<engine::ClipPlayer>(
        std::vector<engine::ClipPlayer::Clip>{{"Show", 0.5f, false}, {"Hide", 0.5f, false}});

    engine::GameObject& chooseObject = Child("ChooseScreen");
    ChooseScreenUI& chooseScreen = chooseObject.AddComponent<ChooseScreenUI>();
    UiPanelAnimator& chooseClips = chooseObject.AddComponent<UiPanelAnimator>();
    engine::UiButton& maleButton = Button("Male");
    engine::UiButton& femaleButton = Button("Female");

    engine::GameObject& assistantObject = Child("AssistantScreen");
    AssistantScreen& assistantScreen = assistantObject.AddComponent<AssistantScreen>();
    BuyButton& paymentButton =
        scene.CreateObject("Payment", &assistantObject.GetTransform()).AddComponent<BuyButton>();
    BuyButton& assistentButton =
        scene.CreateObject("Assistent", &assistantObject.GetTransform()).AddComponent<BuyButton>();

    engine::GameObject& leaderboardObject = Child("Leaderboard");
    LeaderboardScreen& leaderboard = leaderboardObject.AddComponent<LeaderboardScreen>();
    engine::ClipPlayer& leaderboardClips =
        leaderboardObject.AddComponent<engine::ClipPlayer>(std::vector<engine::ClipPlayer::Clip>{
            {"ShowLeaderboard", 0.5f, false}, {"HideLeaderboard", 0.5f, false}});

    // Picks heard from OnChoosedAvatar, in order, true for male. An empty list means no choice was
    // raised, two entries mean it was raised twice.
    std::vector<bool> chosen;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a root or wallet left
        // registered by an earlier test is reported here and not as a confusing failure further
        // on.
        ASSERT_EQ(GlobalCanvasController::InstObj(), nullptr) << "left over from another test";
        ASSERT_EQ(GlobalCanvasController::PlayerMoneyController(), nullptr);
        wallet.textMoneyCounter.moneyCountText = &text;
        // The balance when nothing is stored. It lies between the two costs below, 50 and 100, so
        // one purchase can succeed and another be refused in the same test.
        wallet.startMoneyCount = 75;
        chooseClips.clips = {{"Hide", 0.5f, false}};
        chooseClips.motions = {{"Hide", UiPanelAnimator::Visibility::Hide, {}, {}}};
        chooseScreen.hideAnimation = &chooseClips;
        chooseScreen.maleButton = &maleButton;
        chooseScreen.femaleButton = &femaleButton;
        leaderboard.showAnimation = &leaderboardClips;
        // A button asks for the entry after the level already owned: with nothing owned the price
        // is 50 and leads to level 0, and at level 0 the price is 100.
        paymentButton.costs = {50, 100};
        assistentButton.costs = {50, 100};
        assistantScreen.paymentButton = &paymentButton;
        assistantScreen.assistentButton = &assistentButton;

        canvas.playerMoneyController = &wallet;
        canvas.transitionAnimation = &transition;
        canvas.chooseScreenUI = &chooseScreen;
        canvas.assistantScreen = &assistantScreen;
        canvas.leaderboardScreen = &leaderboard;
        // Subscribed once per test and before Init, so a pick that Init itself raised would be
        // heard too.
        canvas.OnChoosedAvatar.Subscribe([this](bool isMale) { chosen.push_back(isMale); });
    }
    // Runs before the fixture's members are destroyed and resets only the wallet entry point. The
    // root has no reset here; the next SetUp asserts that it has gone.
    void TearDown() override { GlobalCanvasController::SetPlayerMoneyControllerForTests(nullptr); }

    engine::GameObject& Child(const char* name) {
        return scene.CreateObject(name, &canvasObject.GetTransform());
    }
    // Without a parent the button goes under the avatar panel. Buttons for other panels, or ones
    // that must outlive the canvas, name their parent.
    engine::UiButton& Button(const char* name, engine::GameObject* parent = nullptr) {
        return scene
            .CreateObject(name, &(parent != nullptr ? *parent : chooseObject).GetTransform())
            .AddComponent<engine::UiButton>();
    }
    // True only while the 0.5 s opening clip runs, about 30 frames, so a test has to look soon
    // after the moment it expects the board to open.
    bool LeaderboardOpening() const { return leaderboardClips.IsPlaying("ShowLeaderboard"); }
};

TEST_F(GlobalCanvasControllerTest, InitPublishesTheRootAndTheWalletAndBringsTheWalletUp) {
    // The stored 320 must win over the starting 75. Both passes of the loop use the same root, so
    // a repeated Init, with or without the avatar panel, must not lose the balance either.
    scene.GetStore().SetInt("MoneyCount", 320);
    for (bool showChooseScreen : {true, false}) {
        canvas.Init(showChooseScreen);
        EXPECT_EQ(GlobalCanvasController::InstObj(), &canvas);
        ASSERT_EQ(GlobalCanvasController::PlayerMoneyController(), &wallet);
        EXPECT_EQ(GlobalCanvasController::PlayerMoneyController()->PlayerMoneyCount(), 320);
        EXPECT_EQ(text.text, "320");
    }
}

TEST_F(GlobalCanvasControllerTest, TheClassWideWalletIsTheOneEveryCallerChanges) {
    canvas.Init(false);
    // 75 and 25 make 100. The change goes in through the class-wide pointer and is read back from
    // the fixture's own wallet and from the store.
    GlobalCanvasController::PlayerMoneyController()->AddMoney(25);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 100);
    EXPECT_EQ(scene.GetStore().GetInt("MoneyCount"), 100);
}

TEST_F(GlobalCanvasControllerTest, DestroyingTheRootWithdrawsBothEntryPoints) {
    canvas.Init(false);
    scene.Destroy(canvasObject);
    // Destruction is given a frame to finish before the entry points are read.
    Frames(1);
    EXPECT_EQ(GlobalCanvasController::InstObj(), nullptr);
    EXPECT_EQ(GlobalCanvasController::PlayerMoneyController(), nullptr);
}

TEST_F(GlobalCanvasControllerTest, AWalletDestroyedOnItsOwnIsNoLongerReachable) {
    canvas.Init(false);
    // Only the wallet goes. Its entry point must not be left pointing at a destroyed component,
    // while the root stays registered.
    scene.Destroy(walletObject);
    Frames(1);
    EXPECT_EQ(GlobalCanvasController::PlayerMoneyController(), nullptr);
    EXPECT_EQ(GlobalCanvasController::InstObj(), &canvas);
    // The root was wired to a wallet that no longer exists, so this also checks that its own
    // teardown copes with that.
    scene.Destroy(canvasObject);
    Frames(1);
}

TEST_F(GlobalCanvasControllerTest, InitBringsTheAssistantScreenUpWithTheCanvasWallet) {
    // Level 0 is the first level owned, not the lack of one, which is why the next price is 100
    // and not 50.
    scene.GetStore().SetInt("AssistantLevel", 0);
    canvas.Init(false);
    EXPECT_EQ(assistantScreen.AssistantLevel(), 0);
    EXPECT_EQ(assistentButton.Price(), 100);
    assistentButton.BuyClick();  // 75 in the wallet is too little
    EXPECT_EQ(assistantScreen.AssistantLevel(), 0);

    // Nothing is stored for this one, so it costs 50: the level becomes 0 and 75 drops to 25, in
    // the canvas wallet and in the store alike.
    paymentButton.BuyClick();
    EXPECT_EQ(assistantScreen.PaymentBotLevel(), 0);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 25);
    EXPECT_EQ(scene.GetStore().GetInt("MoneyCount"), 25);
}

// The first launch, for either pick: the panel comes up, one press is raised as the
// avatar choice, and the panel hides itself.
class AvatarChoiceTest : public GlobalCanvasControllerTest,
                         public testing::WithParamInterface<bool> {};

TEST_P(AvatarChoiceTest, AFirstLaunchShowsThePanelRaisesTheOnePickAndHidesIt) {
    const bool isMale = GetParam();
    engine::UiButton& pressed = isMale ? maleButton : femaleButton;
    engine::UiButton& other = isMale ? femaleButton : maleButton;
    // Starts inactive so that Init(true) has to bring the panel up itself; the fixture leaves it
    // active.
    chooseObject.SetActive(false);
    canvas.Init(true);
    EXPECT_TRUE(chooseObject.ActiveSelf());
    // A frame passes without a press, to show that opening the panel is not taken for a choice.
    Frames(1);
    EXPECT_TRUE(chosen.empty());

    ASSERT_TRUE(pressed.Press());
    EXPECT_EQ(chosen, std::vector<bool>{isMale});
    EXPECT_TRUE(chooseClips.IsPlaying("Hide"));

    // The buttons still take presses while the panel hides; the game must not start twice.
    Frames(10);
    ASSERT_TRUE(other.IsInteractable());
    other.Press();
    pressed.Press();
    EXPECT_EQ(chosen, std::vector<bool>{isMale});

    // With the 10 frames above this makes 30, the full length of the hiding clip, after which the
    // panel must be inactive.
    Frames(20);  // 0.5 s after the pick
    EXPECT_FALSE(chooseObject.ActiveSelf());
    EXPECT_EQ(chosen, std::vector<bool>{isMale});
}

INSTANTIATE_TEST_SUITE_P(EitherAvatar, AvatarChoiceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             // testing::Bool() supplies false and true, so each run is named after
                             // the avatar it picks.
                             return param.param ? "Male" : "Female";
                         });

TEST_F(GlobalCanvasControllerTest, ALaterLaunchHidesThePanelAndRaisesNoChoice) {
    ASSERT_TRUE(chooseObject.ActiveSelf());
    // No frames are run before the check: a later launch switches the panel off at once and does
    // not play the hiding clip through first.
    canvas.Init(false);
    EXPECT_FALSE(chooseObject.ActiveSelf());
    chooseScreen.Choose_Click(true);  // whatever reached the hidden panel
    EXPECT_TRUE(chosen.empty());
}

TEST_F(GlobalCanvasControllerTest, AnotherInitNeverRaisesAPickTwiceOrFromAHiddenPanel) {
    canvas.Init(true);
    // The second Init must replace the root's listener. Adding another would forward one pick
    // twice, which the game would take as two starts.
    canvas.Init(true);
    EXPECT_EQ(chooseScreen.OnSelect.Count(), 1u);
    // Hiding the panel also drops the listener, and the Init(true) that follows must bind it
    // again, so the pick below is heard exactly once.
    canvas.Init(false);
    EXPECT_TRUE(chooseScreen.OnSelect.Empty());
    canvas.Init(true);
    chooseScreen.Choose_Click(false);
    EXPECT_EQ(chosen, std::vector<bool>{false});
}

TEST_F(GlobalCanvasControllerTest, APanelThatOutlivesTheRootNoLongerCallsIntoIt) {
    canvas.Init(true);
    // Moved out of the canvas so that it is not destroyed with it. A listener left behind would
    // then call into a root that no longer exists.
    chooseObject.GetTransform().SetParent(nullptr, true);
    scene.Destroy(canvasObject);
    Frames(1);
    EXPECT_TRUE(chooseScreen.OnSelect.Empty());
    chooseScreen.Choose_Click(true);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(GlobalCanvasControllerTest, InitBringsTheTransitionUpAndItsControlsPlayItsClips) {
    // Switched off first, so that Init has to activate the object before its clips can be of use.
    transitionObject.SetActive(false);
    canvas.Init(false);
    EXPECT_TRUE(transitionObject.ActiveSelf());
    struct Case {
        bool show;
        const char* clip;
    };
    // Show comes round again after Hide, which catches a control that works only the first time.
    const Case cases[] = {{true, "Show"}, {false, "Hide"}, {true, "Show"}};
    for (const Case& c : cases) {
        if (c.show) {
            canvas.ShowScreen();
        } else {
            canvas.HideScreen();
        }
        EXPECT_EQ(transition.CurrentClip(), c.clip);
        // 5 frames leave the 0.5 s clip unfinished, so the next control has to take over from a
        // clip still running.
        Frames(5);
    }
}

TEST_F(GlobalCanvasControllerTest, WithoutATransitionItsControlsDoNothing) {
    // The transition may be left out, unlike the wallet and the avatar and assistant panels, whose
    // absence stops Init. The object stays inactive here as proof that nothing reached it by
    // another way.
    canvas.transitionAnimation = nullptr;
    transitionObject.SetActive(false);
    canvas.Init(false);
    canvas.ShowScreen();
    canvas.HideScreen();
    Frames(1);
    EXPECT_FALSE(transitionObject.ActiveSelf());
    EXPECT_FALSE(transition.IsPlaying());
}

TEST_F(GlobalCanvasControllerTest, TheLeaderboardOpensTwoSecondsAfterTheTutorialEnds) {
    canvas.Init(false);
    canvas.ShowDailyMissions();
    EXPECT_FALSE(LeaderboardOpening());
    // The wait is 120 frames at 60 to the second, checked on both sides of its end: still shut
    // after 119, opening after one more.
    Frames(119);
    EXPECT_FALSE(LeaderboardOpening());
    Frames(1);  // 2 s
    EXPECT_TRUE(LeaderboardOpening());
}

TEST_F(GlobalCanvasControllerTest, ASecondCallDuringTheWaitOpensTheLeaderboardOnceFromThen) {
    canvas.Init(false);
    canvas.ShowDailyMissions();
    Frames(60);
    // The second call restarts the wait. The first would have ended at frame 120, but the board
    // opens at frame 180, 120 after this call.
    canvas.ShowDailyMissions();
    Frames(60);  // 2 s after the first call
    EXPECT_FALSE(LeaderboardOpening());
    Frames(59);
    EXPECT_FALSE(LeaderboardOpening());
    Frames(1);  // 2 s after the second
    EXPECT_TRUE(LeaderboardOpening());
}

TEST_F(GlobalCanvasControllerTest, ALeaderboardThatGoesDuringTheWaitIsNotReachedFor) {
    canvas.Init(false);
    canvas.ShowDailyMissions();
    Frames(60);
    scene.Destroy(leaderboardObject);
    // 60 and 90 frames make 150, past the 120 of the wait. Getting through them without touching
    // the destroyed board is the main check; the root must also still be registered.
    Frames(90);  // past the 2 s
    EXPECT_EQ(GlobalCanvasController::InstObj(), &canvas);
}

TEST_F(GlobalCanvasControllerTest, ARootThatGoesDuringTheWaitOpensNothing) {
    canvas.Init(false);
    canvas.ShowDailyMissions();
    // Taken out of the canvas so that its clips survive and can be read after the root has gone.
    // The pending wait must end with the root that started it.
    leaderboardObject.GetTransform().SetParent(nullptr, true);
    Frames(60);
    scene.Destroy(canvasObject);
    Frames(90);
    EXPECT_FALSE(leaderboardClips.IsPlaying());
}

// Every panel's buttons, as a canvas layout places them: each reaches its operation once the
// root has brought the panels up, and only once however often Init runs.
TEST_F(GlobalCanvasControllerTest, InitBringsThePanelsUpSoThatEveryButtonReachesItsOperation) {
    // The fixture has no settings panel, and the other tests show that Init accepts its absence.
    // This test adds one so that its buttons are covered too.
    engine::GameObject& settingsObject = Child("Settings");
    auto& settings = settingsObject.AddComponent<SettingWindow>();
    auto& settingsClips =
        settingsObject.AddComponent<engine::ClipPlayer>(std::vector<engine::ClipPlayer::Clip>{
            {"ShowSettings", 0.5f, false}, {"HideSetting", 0.5f, false}});
    engine::GameObject& switchObject =
        scene.CreateObject("Vibration", &settingsObject.GetTransform());
    auto& switchUi = switchObject.AddComponent<Korvan::UI::ToggleUIController>();
    switchUi.handledToggle = &switchObject.AddComponent<engine::UiToggle>();
    settings.taptickEnable = &switchUi;
    settings.showAnimation = &settingsClips;
    settings.openButton = &Button("OpenSettings", &canvasObject);
    settings.closeButton = &Button("CloseSettings", &settingsObject);
    canvas.settingWindow = &settings;
    leaderboard.closeButton = &Button("CloseLeaderboard", &leaderboardObject);
    auto& assistantClips = assistantObject.AddComponent<engine::ClipPlayer>(
        std::vector<engine::ClipPlayer::Clip>{{"Show", 0.5f, false}, {"Hide", 0.5f, false}});
    assistantScreen.showAnimation = &assistantClips;
    assistantScreen.openButton = &Button("OpenAssistants", &canvasObject);
    assistantScreen.closeButton = &Button("CloseAssistants", &assistantObject);
    canvas.showScreenButton = &Button("ShowTransition", &canvasObject);
    canvas.hideScreenButton = &Button("HideTransition", &canvasObject);

    struct Case {
        engine::UiButton* button;
        engine::ClipPlayer* clips;
        const char* clip;
    };
    // The table copies the button pointers as they are now, so all the fields above must be filled
    // before it is built.
    const Case cases[] = {
        {settings.openButton, &settingsClips, "ShowSettings"},
        {settings.closeButton, &settingsClips, "HideSetting"},
        {leaderboard.closeButton, &leaderboardClips, "HideLeaderboard"},
        {assistantScreen.openButton, &assistantClips, "Show"},
        {assistantScreen.closeButton, &assistantClips, "Hide"},
        {canvas.showScreenButton, &transition, "Show"},
        {canvas.hideScreenButton, &transition, "Hide"},
    };
    for (const Case& c : cases) {
        c.button->Press();
        EXPECT_FALSE(c.clips->IsPlaying()) << c.clip << ": nothing is bound before Init";
    }
    canvas.Init(false);
    canvas.Init(false);  // the panels bind anew; the assistant screen keeps its first binding
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ(c.button->OnClick.Count(), 1u);
        ASSERT_TRUE(c.button->Press());
        EXPECT_EQ(c.clips->CurrentClip(), c.clip);
        // 40 frames outlast a 0.5 s clip, so one case is over before the next button is pressed.
        Frames(40);
    }
}

TEST_F(GlobalCanvasControllerTest, ARootThatGoesLeavesItsTransitionButtonsUnbound) {
    // The button sits outside the canvas, as a separate display would have it, and so outlives the
    // root whose handler it carried.
    engine::GameObject& hud = Object("Hud");
    engine::UiButton& show = Button("ShowTransition", &hud);
    canvas.showScreenButton = &show;
    canvas.Init(false);
    EXPECT_EQ(show.OnClick.Count(), 1u);
    scene.Destroy(canvasObject);
    Frames(1);
    EXPECT_TRUE(show.OnClick.Empty());
    EXPECT_TRUE(show.Press());  // nothing to call into
}

TEST(GlobalCanvasControllerDeathTest, InitWithoutAWalletSaysWhatIsMissing) {
    // A bare scene with no fixture, so the root has no wallet when Init asks for it. The text
    // given to EXPECT_DEATH is matched against what the dying process prints.
    engine::Scene scene;
    auto& canvas = scene.CreateObject("Canvas").AddComponent<GlobalCanvasController>();
    EXPECT_DEATH(canvas.Init(false), "playerMoneyController is not set");
}

using GlobalCanvasControllerFieldDeathTest = GlobalCanvasControllerTest;

// Each EXPECT_DEATH body runs in a child process, so a pointer cleared there is still set here,
// and every block starts from the complete fixture with only one thing missing.
TEST_F(GlobalCanvasControllerFieldDeathTest, EachMissingPanelIsNamed) {
    EXPECT_DEATH(
        {
            canvas.assistantScreen = nullptr;
            canvas.Init(false);
        },
        "assistantScreen is not set");
    EXPECT_DEATH(
        {
            canvas.chooseScreenUI = nullptr;
            canvas.Init(true);
        },
        "chooseScreenUI is not set");
    // A missing board is reported by the call that starts the wait, not two seconds later when the
    // board would open; no frames are run here.
    EXPECT_DEATH(
        {
            canvas.leaderboardScreen = nullptr;
            canvas.ShowDailyMissions();
        },
        "leaderboardScreen is not set");
}

}  // namespace
}  // namespace Game::UI
