/*
 * Tests how a canvas root publishes itself and its wallet through static accessors. Init() sets
 * both pointers and brings the wallet up from the settings store; destroying the objects withdraws
 * them again. This state is shared by the whole process, so the fixture checks for leftovers
 * before each test and clears the wallet pointer after it.
 */
#include <gtest/gtest.h>

#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/UiText.h"
#include "game/metagame/PlayerMoneyController.h"
#include "game/ui/screens/GlobalCanvasController.h"
#include "tests/support/SceneFixture.h"

namespace Game::UI {
namespace {

using Game::Metagame::PlayerMoneyController;

// A canvas root with its wallet and the wallet's text, built in code.
class GlobalCanvasControllerTest : public testing_support::SceneFixture {
protected:
    engine::GameObject& canvasObject = Object("Canvas");
    GlobalCanvasController& canvas = canvasObject.AddComponent<GlobalCanvasController>();
    engine::GameObject& walletObject = scene.CreateObject("Money", &canvasObject.GetTransform());
    PlayerMoneyController& wallet = walletObject.AddComponent<PlayerMoneyController>();
    engine::UiText& text = scene.CreateObject("MoneyText", &walletObject.GetTransform())
                               .AddComponent<engine::UiText>();

    void SetUp() override {
        ASSERT_EQ(GlobalCanvasController::InstObj(), nullptr) << "left over from another test";
        ASSERT_EQ(GlobalCanvasController::PlayerMoneyController(), nullptr);
        wallet.textMoneyCounter.moneyCountText = &text;
        // Used when the store holds no amount, so a test that stores nothing starts at 75.
        wallet.startMoneyCount = 75;
        canvas.playerMoneyController = &wallet;
    }
    void TearDown() override { GlobalCanvasController::SetPlayerMoneyControllerForTests(nullptr); }
};

TEST_F(GlobalCanvasControllerTest, InitPublishesTheRootAndTheWalletAndBringsTheWalletUp) {
    // Differs from the starting 75, so seeing 320 proves that the stored amount wins.
    scene.GetStore().SetInt("MoneyCount", 320);
    // The choose-screen flag must make no difference here, and a second Init() on the same canvas
    // must leave the same result.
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
    GlobalCanvasController::PlayerMoneyController()->AddMoney(25);
    // 75 to start with plus 25. The store already agrees without a frame being run.
    EXPECT_EQ(wallet.PlayerMoneyCount(), 100);
    EXPECT_EQ(scene.GetStore().GetInt("MoneyCount"), 100);
}

TEST_F(GlobalCanvasControllerTest, DestroyingTheRootWithdrawsBothEntryPoints) {
    canvas.Init(false);
    // The wallet is a child of this object and goes with it, so both pointers must clear.
    scene.Destroy(canvasObject);
    Frames(1);
    EXPECT_EQ(GlobalCanvasController::InstObj(), nullptr);
    EXPECT_EQ(GlobalCanvasController::PlayerMoneyController(), nullptr);
}

TEST_F(GlobalCanvasControllerTest, AWalletDestroyedOnItsOwnIsNoLongerReachable) {
    canvas.Init(false);
    scene.Destroy(walletObject);
    Frames(1);
    EXPECT_EQ(GlobalCanvasController::PlayerMoneyController(), nullptr);
    EXPECT_EQ(GlobalCanvasController::InstObj(), &canvas);
    scene.Destroy(canvasObject);
    Frames(1);
}

TEST(GlobalCanvasControllerDeathTest, InitWithoutAWalletSaysWhatIsMissing) {
    engine::Scene scene;
    auto& canvas = scene.CreateObject("Canvas").AddComponent<GlobalCanvasController>();
    // GoogleTest runs the statement in a child process and matches the text against its error
    // output, so class-wide state set there does not reach other tests.
    EXPECT_DEATH(canvas.Init(false), "playerMoneyController is not set");
}

}  // namespace
}  // namespace Game::UI
