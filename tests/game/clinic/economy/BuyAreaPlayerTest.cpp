/*
 * Moves the real player character onto a purchase area and checks that standing there pays the
 * cost in portions, walking pauses it and an empty wallet keeps it from starting. SetUp builds the
 * wallet and the area; each test then calls Open, which gives the wallet its money, publishes it
 * and initialises the area. After that, Teleport places the character and scene time does the rest
 * through the trigger volume.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/UiText.h"
#include "game/actors/people/AnimationController.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "tests/game/clinic/player/PlayerControllerFixture.h"

namespace economy_test {
namespace {

using Game::Metagame::CanvasWallet;
using Game::Metagame::PlayerMoneyController;

// The real character steered onto a purchase area's trigger volume.
class BuyAreaPlayerTest : public player_test::PlayerControllerFixture {
protected:
    PlayerMoneyController* wallet = nullptr;
    BuyArea* area = nullptr;
    int bought = 0;

    void SetUp() override {
        PlayerControllerFixture::SetUp();
        engine::GameObject& canvas = scene.CreateObject("Wallet");
        wallet = &canvas.AddComponent<PlayerMoneyController>();
        wallet->textMoneyCounter.moneyCountText =
            &scene.CreateObject("MoneyText", &canvas.GetTransform()).AddComponent<engine::UiText>();
        area = &MakeVolume<BuyArea>(6.0f, "BuyArea");
        area->cost = 100;
        area->costID = "HealRoomCost";
    }
    // Withdraws the wallet before the fixture's scene is destroyed together with it.
    void TearDown() override { CanvasWallet::Publish(nullptr); }

    void Open(int money) {
        // The start amount has to be set before Init, which takes the wallet's money from it.
        wallet->startMoneyCount = money;
        wallet->Init();
        CanvasWallet::Publish(wallet);
        area->Init(-1);
        area->OnBuy.Subscribe([this] { ++bought; });
    }
};

TEST_F(BuyAreaPlayerTest, StandingOnTheAreaBuysItAndTheCharacterLeavesItsWorkPose) {
    Open(1000);
    Teleport(6.0f);
    player->GetAnimationController()->WorkingAnimation(WorkId::Healing);
    // After a second the cost is partly paid, which shows that the money goes in portions and not
    // in one sum.
    Seconds(1.0);
    EXPECT_LT(area->RemainingCost(), 100);
    EXPECT_GT(area->RemainingCost(), 0);
    Seconds(2.0);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(wallet->PlayerMoneyCount(), 900);
    EXPECT_FALSE(area->GetGameObject().ActiveSelf());
    EXPECT_EQ(player->GetAnimationController()->CurrentWork(), WorkId::Nothing);
    EXPECT_FALSE(player->IsInteracting()) << "the vanished area ends the character's interaction";
    EXPECT_THAT(haptics.Kinds(), ::testing::Contains(engine::HapticKind::Heavy));
}

TEST_F(BuyAreaPlayerTest, WalkingOnTheAreaPausesThePaymentAndStandingStillResumesIt) {
    Open(1000);
    Teleport(6.0f);
    Seconds(0.3);
    // The remaining cost is noted in the middle of the payment, and walking must leave it as it
    // is.
    const int paused = area->RemainingCost();
    ASSERT_LT(paused, 100);
    stick.SetDirection({0.3f, 0.0f});
    stick.Begin();
    Seconds(0.6);
    EXPECT_EQ(area->RemainingCost(), paused) << "no portion is taken while walking";
    stick.End();
    Seconds(3.0);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(wallet->PlayerMoneyCount(), 900);
}

TEST_F(BuyAreaPlayerTest, AnEmptyWalletAtEntryIsIgnoredUntilTheCharacterComesBackWithMoney) {
    Open(0);
    Teleport(6.0f);
    Seconds(0.5);
    // Money that arrives while the character already stands there changes nothing; the area has to
    // be left and entered again.
    wallet->AddMoney(50);
    Seconds(1.0);
    EXPECT_EQ(area->RemainingCost(), 100) << "the area refused the character as it entered";

    Teleport(-6.0f);
    Teleport(6.0f);
    Seconds(2.0);
    // The 50 in the wallet covers half of the 100, so 50 remain to be paid and no purchase is
    // announced.
    EXPECT_EQ(area->RemainingCost(), 50);
    EXPECT_EQ(wallet->PlayerMoneyCount(), 0);
    EXPECT_EQ(bought, 0);
}

}  // namespace
}  // namespace economy_test
