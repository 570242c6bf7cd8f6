/*
 * Checks how a purchase area takes its price out of the player's wallet, portion by portion while
 * the player stands on it, with the remaining price kept in the store under the area's key. Tests
 * launch a world, act through BeginAction and CompleteAction, then let frames pass so that the
 * payment can run. Area, wallet and store are read afterwards, in several tests across a relaunch
 * on the same store. Launch has to come first, because it fills the pointers the other helpers
 * use, and a relaunch leaves them stale until Launch runs again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/HapticKind.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "game/clinic/zones/ActionID.h"
#include "tests/game/clinic/economy/EconomyWorld.h"

namespace economy_test {
namespace {

using engine::HapticKind;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Store key of the area's remaining price. Tests also read and write it directly, to see or set up
// what a launch leaves behind.
constexpr const char* kAreaKey = "WashRoomCost";

// A published wallet, an area and the player standing on it, driven through the zone
// protocol the way the player's interaction routine drives it.
class BuyAreaTest : public EconomyTest {
protected:
    // The objects belong to the scene of the current world, so these pointers dangle as soon as
    // Relaunch destroys that world.
    PlayerMoneyController* wallet = nullptr;
    BuyArea* area = nullptr;
    PlayerController* player = nullptr;
    // OnBuy calls counted since the last Launch.
    int bought = 0;

    // The default -1 lets Init use the stored price, or cost where nothing is stored yet. The
    // counter subscribes after Init, so it sees what is raised from then on.
    void Launch(int walletMoney, int cost, int initArgument = -1) {
        EconomyWorld& w = *world;
        bought = 0;
        wallet = &w.PublishedWallet(walletMoney);
        area = &w.MakeArea(cost, kAreaKey);
        player = &w.MakePlayer();
        area->Init(initArgument);
        area->OnBuy.Subscribe([this] { ++bought; });
    }
    // walletMoney is a start amount, so it counts only where the store holds no money yet;
    // otherwise the stored amount carries on.
    void Relaunched(int walletMoney, int cost) {
        Relaunch();
        Launch(walletMoney, cost);
    }
    // The player stops on the area: the first portion is taken at once.
    void StandOn() {
        // A failed ASSERT returns from this helper alone: BeginAction is skipped, but the calling
        // test goes on.
        ASSERT_TRUE(area->IsAwailable());
        area->BeginAction(*player);
    }
    // The player walks again or leaves: a Money zone is completed with success.
    void StepOff() { area->CompleteAction(true); }

    // The remaining price after each change, sampled every frame for `seconds`, with the
    // game time of each change since `from`.
    struct Change {
        int remaining;
        double at;
    };
    // Changes are noticed at the end of a frame, so a time can be late by up to one frame, and two
    // changes within one frame would merge into one entry. Whatever was taken before the call is
    // not reported.
    std::vector<Change> Watch(double seconds, double from) {
        std::vector<Change> changes;
        int last = area->RemainingCost();
        // Adding 0.5 rounds to the nearest frame instead of cutting down: 3.0 s gives 180.5, which
        // becomes 180 frames.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            world->Frames(1);
            if (area->RemainingCost() != last) {
                last = area->RemainingCost();
                changes.push_back({last, world->Now() - from});
            }
        }
        return changes;
    }
};

TEST_F(BuyAreaTest, APriceDrainsInPortionsOfATwelfthOneEveryFifthOfASecond) {
    struct Case {
        int cost;
        int walletMoney;
        std::vector<int> portions;
    };
    // 100 / 12 = 8 in whole numbers, so twelve portions take 96 and a thirteenth takes the last 4.
    std::vector<int> hundred(12, 8);
    hundred.push_back(4);
    const Case cases[] = {
        {100, 1000, hundred},
        {20, 1000, std::vector<int>(10, 2)},  // 20 / 12 = 1, raised to 2
        {1, 1000, {1}},
        {36, 1000, std::vector<int>(12, 3)},
    };
    for (const Case& c : cases) {
        // Without this the next area would find the 0 stored by the price before it and count as
        // bought at once.
        store.DeleteAll();  // a new game for each price
        Relaunched(c.walletMoney, c.cost);
        const double start = world->Now();
        StandOn();
        // BeginAction has already taken the first portion before Watch starts sampling, so it is
        // worked out from the full price here.
        std::vector<int> taken{c.cost - area->RemainingCost()};
        int last = area->RemainingCost();
        // A fifth of a second for each portion plus half a second for the purchase to follow:
        // thirteen portions are watched for 3.1 s.
        for (const Change& change :
             Watch(0.2 * static_cast<double>(c.portions.size()) + 0.5, start)) {
            taken.push_back(last - change.remaining);
            last = change.remaining;
        }
        EXPECT_EQ(taken, c.portions) << "price " << c.cost;
        EXPECT_EQ(wallet->PlayerMoneyCount(), c.walletMoney - c.cost);
        EXPECT_TRUE(area->IsBuyed());
        EXPECT_EQ(bought, 1);
    }
}

TEST_F(BuyAreaTest, AHundredIsPaidInTwoPointFourSecondsAndOnBuyWithAHeavyBuzzFollowsAFifthLater) {
    Launch(1000, 100);
    const double start = world->Now();
    StandOn();
    // Stays at -1 if OnBuy is not raised, which fails the time check below.
    double boughtAt = -1.0;
    area->OnBuy.Subscribe([&] { boughtAt = world->Now() - start; });
    const std::vector<Change> changes = Watch(3.0, start);
    // Thirteen portions show up as twelve changes, since the first falls inside StandOn. The last
    // one comes at 12 * 0.2 = 2.4 s.
    ASSERT_EQ(changes.size(), 12u);
    EXPECT_NEAR(changes.back().at, 2.4, 1.0 / 60.0 + 1e-9);
    EXPECT_EQ(changes.back().remaining, 0);
    EXPECT_NEAR(boughtAt, 2.6, 2.0 / 60.0 + 1e-9);

    const auto& entries = world->haptics.Entries();
    ASSERT_EQ(entries.size(), 14u) << "thirteen portions and the purchase";
    // The last entry is the purchase and is checked on its own. Writing i + 1 < size() avoids
    // size() - 1, which would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        EXPECT_EQ(entries[i].kind, HapticKind::Light) << i;
    }
    EXPECT_EQ(entries.back().kind, HapticKind::Heavy);
    // Index 12 is the thirteenth and last portion.
    EXPECT_NEAR(entries.back().time - entries[12].time, 0.2, 1.0 / 60.0 + 1e-9);
    EXPECT_NEAR(entries.back().time - start, boughtAt, 1e-9);
}

TEST_F(BuyAreaTest, ThePriceLabelCountsDownAndTheBarShrinksWithEveryPortion) {
    Launch(1000, 100);
    EXPECT_EQ(EconomyWorld::Label(*area), "100$");
    EXPECT_FLOAT_EQ(EconomyWorld::Fill(*area), 1.0f);
    StandOn();
    EXPECT_FLOAT_EQ(EconomyWorld::Fill(*area), 0.92f) << "the bar follows at once";
    EXPECT_EQ(EconomyWorld::Label(*area), "100$") << "the label counts toward 92";
    world->Seconds(0.1);
    // stoi stops at the first character that is not a digit, so the "$" at the end does no harm.
    const int counting = std::stoi(EconomyWorld::Label(*area));
    EXPECT_GT(counting, 92);
    EXPECT_LT(counting, 100);
    // 0.21 s in total passes the second portion at 0.2 s: 92 - 8 = 84.
    world->Seconds(0.11);
    EXPECT_FLOAT_EQ(EconomyWorld::Fill(*area), 0.84f);
    // Leaving before the third portion at 0.4 s lets the label settle on 84.
    StepOff();
    world->Seconds(0.5);
    EXPECT_EQ(EconomyWorld::Label(*area), "84$");
}

TEST_F(BuyAreaTest, AShortWalletPaysWhatItHasAndTheRestWaitsForMoneyAndForARelaunch) {
    Launch(5, 100);
    StandOn();
    world->Seconds(1.0);
    EXPECT_EQ(wallet->PlayerMoneyCount(), 0);
    // The portion would be 8, but the wallet holds 5, so 5 is taken and 95 remains.
    EXPECT_EQ(area->RemainingCost(), 95);
    EXPECT_EQ(store.GetInt(kAreaKey), 95);
    EXPECT_FALSE(area->IsBuyed());

    // Still standing there: money arriving is picked up on the next poll.
    wallet->AddMoney(3);
    // Longer than the 0.2 s between polls, so at least one falls inside; it takes the 3 and leaves
    // 95 - 3 = 92.
    world->Seconds(0.25);
    EXPECT_EQ(area->RemainingCost(), 92);
    EXPECT_EQ(wallet->PlayerMoneyCount(), 0);

    // After a relaunch the portion is a twelfth of what is left: 92 / 12 = 7.
    store.SetInt("MoneyCount", 1000);
    // The start amount of 0 has no effect, because the store already holds the 1000 written above.
    Relaunched(0, 100);
    EXPECT_EQ(area->RemainingCost(), 92);
    EXPECT_EQ(EconomyWorld::Label(*area), "92$");
    // The bar is still measured against the full price of 100, not against the 92 this launch
    // began with.
    EXPECT_FLOAT_EQ(EconomyWorld::Fill(*area), 0.92f);
    StandOn();
    EXPECT_EQ(area->RemainingCost(), 85);
}

TEST_F(BuyAreaTest, WalkingOffKeepsThePartialPaymentAndComingBackResumesIt) {
    Launch(1000, 100);
    StandOn();
    world->Seconds(0.5);  // portions at 0, 0.2, 0.4
    StepOff();
    // Three portions of 8 are gone: 100 - 24 = 76.
    EXPECT_EQ(area->RemainingCost(), 76);
    world->Seconds(2.0);
    EXPECT_EQ(area->RemainingCost(), 76) << "nothing is taken while the player is away";
    EXPECT_EQ(wallet->PlayerMoneyCount(), 976);

    StandOn();
    // The portion is still 8. Stepping off and on does not work it out anew, which would give 76 /
    // 12 = 6 and leave 70.
    EXPECT_EQ(area->RemainingCost(), 68);
    // The 68 left needs nine more portions, the last at 1.8 s, and the purchase follows at 2.0 s.
    world->Seconds(3.0);
    EXPECT_TRUE(area->IsBuyed());
    EXPECT_EQ(wallet->PlayerMoneyCount(), 900);
}

TEST_F(BuyAreaTest, TheBoughtAreaHidesRaisesOnBuyOnceAndStaysBoughtAfterARelaunch) {
    Launch(1000, 20);
    int second = 0;
    area->OnBuy.Subscribe([&] { ++second; });
    StandOn();
    // Ten portions of 2 end at 1.8 s and the purchase comes at 2.0 s, so this wait covers both.
    world->Seconds(2.5);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(area->GetGameObject().ActiveSelf());
    EXPECT_TRUE(area->OnBuy.Empty()) << "the listeners are dropped after the purchase";
    world->Seconds(2.0);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(wallet->PlayerMoneyCount(), 980);

    Relaunched(1000, 20);
    EXPECT_TRUE(area->IsBuyed());
    EXPECT_EQ(area->RemainingCost(), 0);
    EXPECT_FALSE(area->GetGameObject().ActiveSelf());
    world->Seconds(1.0);
    EXPECT_EQ(bought, 0) << "a purchase made on an earlier launch is not announced again";
    EXPECT_EQ(wallet->PlayerMoneyCount(), 980);
}

TEST_F(BuyAreaTest, OnlyThePlayerWithMoneyMayPay) {
    Launch(10, 100);
    // The wallet holds 10 while both people are asked, so this refusal turns on who is asking, not
    // on money.
    Bystander& visitor = world->MakeBystander();
    EXPECT_TRUE(area->CanInteract(*player));
    EXPECT_FALSE(area->CanInteract(visitor));
    wallet->RemoveMoney(10);
    EXPECT_FALSE(area->CanInteract(*player)) << "an empty wallet is refused";
    // Takes the wallet from 0 to -1.
    wallet->RemoveMoney(1);
    EXPECT_FALSE(area->CanInteract(*player)) << "and so is a wallet in debt";
    wallet->AddMoney(1);
    Game::Metagame::CanvasWallet::Publish(nullptr);
    EXPECT_FALSE(area->CanInteract(*player)) << "before the canvas publishes a wallet";
}

TEST_F(BuyAreaTest, AWalletInDebtIsNeverTakenFromAndAnAreaNeverGoesBelowZero) {
    Launch(-50, 100);
    StandOn();
    world->Seconds(1.0);
    EXPECT_EQ(wallet->PlayerMoneyCount(), -50);
    EXPECT_EQ(area->RemainingCost(), 100);
    wallet->AddMoney(1053);  // 1003 in the wallet
    // The player never stepped off, so polling went on through the debt. The next poll comes
    // within 0.2 s and the remaining twelve portions take 2.4 s, which fits in this wait.
    world->Seconds(3.0);
    EXPECT_EQ(area->RemainingCost(), 0);
    EXPECT_EQ(wallet->PlayerMoneyCount(), 903);
}

TEST_F(BuyAreaTest, InitWithAPriceStartsANewPurchaseAndMinusOneKeepsTheStoredOne) {
    Launch(1000, 100);
    StandOn();
    // Ends before the second portion at 0.2 s, so exactly one portion of 8 is paid.
    world->Seconds(0.1);
    StepOff();
    ASSERT_EQ(area->RemainingCost(), 92);

    area->Init(-1);
    EXPECT_EQ(area->RemainingCost(), 92);
    EXPECT_FLOAT_EQ(EconomyWorld::Fill(*area), 0.92f);

    // A price given here replaces both the stored remainder and the full price that bar and
    // portions are based on.
    area->Init(250);
    EXPECT_EQ(area->RemainingCost(), 250);
    EXPECT_EQ(store.GetInt(kAreaKey), 250);
    EXPECT_FLOAT_EQ(EconomyWorld::Fill(*area), 1.0f) << "measured against the new price";
    EXPECT_EQ(EconomyWorld::Label(*area), "250$");
    StandOn();
    EXPECT_EQ(area->RemainingCost(), 230) << "portions of 250 / 12 = 20";
}

TEST_F(BuyAreaTest, ReInitStopsAPaymentInProgress) {
    Launch(1000, 100);
    StandOn();
    area->Init(-1);
    world->Seconds(1.0);
    // Just the portion taken inside StandOn is gone; without the stop, more would have followed at
    // 0.2 s and later.
    EXPECT_EQ(area->RemainingCost(), 92);
    EXPECT_TRUE(area->IsAwailable());
}

TEST_F(BuyAreaTest, ABoughtAreaRepricedComesBackShownAndLocked) {
    Launch(1000, 0);
    EXPECT_TRUE(area->IsBuyed()) << "a price of 0 is bought from the start";
    EXPECT_FALSE(area->GetGameObject().ActiveSelf());
    area->Init(30);
    EXPECT_FALSE(area->IsBuyed());
    EXPECT_TRUE(area->GetGameObject().ActiveSelf());
    // Unlike -1, which means keep the stored price, -7 is taken as a price and held at 0.
    area->Init(-7);
    EXPECT_TRUE(area->IsBuyed()) << "a negative price is free, never a refund";
    EXPECT_EQ(area->RemainingCost(), 0);
}

TEST_F(BuyAreaTest, ACorruptNegativeStoredPriceCountsAsBought) {
    // Has to be written before Launch, because Init reads the stored price.
    store.SetInt(kAreaKey, -40);
    Launch(1000, 100);
    EXPECT_TRUE(area->IsBuyed());
    EXPECT_EQ(area->RemainingCost(), 0);
    EXPECT_EQ(wallet->PlayerMoneyCount(), 1000);
}

TEST_F(BuyAreaTest, TheAreaFacesThePlayerFromTheGround) {
    Launch(1000, 100);
    const glm::vec3 face = area->BeginAction(*player);
    // MakeArea puts the area at a height of 0.5; the returned point keeps x and z and has its
    // height set to 0.
    EXPECT_EQ(face, glm::vec3(3.0f, 0.0f, -2.0f));
}

TEST_F(BuyAreaTest, TwoAreasKeepTheirOwnRemainingPrices) {
    Launch(1000, 100);
    // Another key and another object name in the same scene. Nothing is stored under "BedCost"
    // yet, so Init(-1) starts from the cost of 60.
    BuyArea& other = world->MakeArea(60, "BedCost", "OtherArea");
    other.Init(-1);
    other.BeginAction(*player);
    world->Seconds(0.1);
    other.CompleteAction(true);
    // One portion of 60 / 12 = 5 is paid before the player leaves at 0.1 s.
    EXPECT_EQ(other.RemainingCost(), 55);
    EXPECT_EQ(area->RemainingCost(), 100);
    EXPECT_EQ(store.GetInt("BedCost"), 55);
}

}  // namespace
}  // namespace economy_test
