/*
 * Checks the wallet and the text counters behind its display. The wallet's amount changes and is
 * stored at once, while the number on screen counts toward it over a set time, so tests read the
 * amount straight after a call and the text after letting frames pass. The counter tests work
 * without a wallet, mostly on a bare scene with one label, and cover formatting, interrupted
 * counts, a missing label and a counter destroyed while counting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/ui/UiText.h"
#include "game/clinic/economy/MoneyZoneCounter.h"
#include "game/clinic/economy/PlayerMoneyCounter.h"
#include "tests/game/clinic/economy/EconomyWorld.h"

namespace economy_test {
namespace {

using ::testing::ElementsAre;

constexpr const char* kKey = "MoneyCount";

// The text must begin with a number, since stoi throws when it finds none.
int Shown(const PlayerMoneyController& wallet) {
    return std::stoi(EconomyWorld::Text(wallet));
}

using WalletTest = EconomyTest;

TEST_F(WalletTest, AFirstLaunchHoldsTheStartAmountShownAtOnceAndStoredUnderMoneyCount) {
    PlayerMoneyController& wallet = world->MakeWallet(250);
    // Makes sure that the 250 below can come only from the start amount.
    ASSERT_FALSE(store.HasKey(kKey));
    wallet.Init();
    EXPECT_EQ(wallet.PlayerMoneyCount(), 250);
    EXPECT_EQ(EconomyWorld::Text(wallet), "250");
    EXPECT_FALSE(wallet.TextMoneyCounter().IsCounting());
    EXPECT_EQ(store.GetInt(kKey, -1), 250);
}

TEST_F(WalletTest, AnAddIsStoredAtOnceWhileTheDisplayCountsUpOverItsTime) {
    PlayerMoneyController& wallet = world->MakeWallet(100);
    wallet.Init();
    wallet.AddMoney(10);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 110);
    EXPECT_EQ(store.GetInt(kKey), 110);
    EXPECT_EQ(EconomyWorld::Text(wallet), "100");

    world->Seconds(0.15);
    EXPECT_GT(Shown(wallet), 100);
    EXPECT_LT(Shown(wallet), 110);
    // With the 0.15 s before it this makes 0.35 s, enough for the count to finish.
    world->Seconds(0.2);
    EXPECT_EQ(EconomyWorld::Text(wallet), "110");
    EXPECT_FALSE(wallet.TextMoneyCounter().IsCounting());
}

TEST_F(WalletTest, ASecondAddCountsOnFromTheNumberShownNotFromTheFirstTarget) {
    PlayerMoneyController& wallet = world->MakeWallet(0);
    wallet.Init();
    wallet.AddMoney(100);
    world->Seconds(0.1);
    const int shownThen = Shown(wallet);
    ASSERT_GT(shownThen, 0);
    ASSERT_LT(shownThen, 100);

    wallet.AddMoney(100);
    // The new call alone must not make the display jump; the number moves again with the next
    // frame.
    EXPECT_EQ(Shown(wallet), shownThen);
    world->Frames(1);
    // Near where it stood, far below the first add's 100.
    EXPECT_GE(Shown(wallet), shownThen);
    // A count begun at the first target would already show 100 or more here. The 20 leaves room
    // for one frame of counting toward 200.
    EXPECT_LT(Shown(wallet), shownThen + 20);
    world->Seconds(0.3);
    EXPECT_EQ(EconomyWorld::Text(wallet), "200");
}

TEST_F(WalletTest, OnlyANonZeroChangeIsAnnouncedButEveryChangeIsSaved) {
    PlayerMoneyController& wallet = world->MakeWallet(40);
    wallet.Init();
    int announced = 0;
    wallet.OnChangePlayerMoney.Subscribe([&] { ++announced; });

    // Differs from the 40 held in memory, so finding 40 afterwards proves that the zero add did
    // write.
    store.SetInt(kKey, 999);  // written behind the wallet's back
    wallet.AddMoney(0);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(store.GetInt(kKey), 40) << "a zero add still saves the amount in memory";

    wallet.AddMoney(5);
    wallet.RemoveMoney(3);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 42);
}

TEST_F(WalletTest, OverspendingGoesBelowZeroAndReadsWithALeadingMinus) {
    PlayerMoneyController& wallet = world->MakeWallet(20);
    wallet.Init();
    wallet.RemoveMoney(30);
    EXPECT_EQ(wallet.PlayerMoneyCount(), -10);
    // The debt is stored as it is, not cut off at 0, so a relaunch would bring it back.
    EXPECT_EQ(store.GetInt(kKey), -10);
    world->Seconds(0.4);
    EXPECT_EQ(EconomyWorld::Text(wallet), "-10");
}

TEST_F(WalletTest, TheAmountSurvivesARelaunchAndTheStartAmountCountsOnlyOnce) {
    PlayerMoneyController& first = world->MakeWallet(500);
    first.Init();
    first.RemoveMoney(120);
    first.AddMoney(7);

    // Relaunch destroys the first wallet, so first must not be used from here on.
    PlayerMoneyController& again = Relaunch().MakeWallet(500);
    again.Init();
    // 500 - 120 + 7 = 387. Counting the start amount a second time would give 887.
    EXPECT_EQ(again.PlayerMoneyCount(), 387);
    EXPECT_EQ(EconomyWorld::Text(again), "387");
}

TEST_F(WalletTest, ShowAndHideScaleTheWalletAndANewCallReplacesTheRunningOne) {
    PlayerMoneyController& wallet = world->MakeWallet(0);
    wallet.Init();
    engine::Transform& transform = wallet.GetTransform();
    wallet.Show(false, 0.5f);
    world->Seconds(0.25);
    EXPECT_LT(transform.GetLocalScale().x, 1.0f);
    wallet.Show(true, 0.2f);  // the hide is stopped where it is
    // A hide still running would finish 0.25 s from here, inside this wait, and pull the scale
    // toward 0.
    world->Seconds(0.3);
    EXPECT_FLOAT_EQ(transform.GetLocalScale().x, 1.0f);
    wallet.Show(false, 0.2f);
    world->Seconds(0.3);
    EXPECT_EQ(transform.GetLocalScale(), glm::vec3(0.0f));
}

// --- the counters ---

class TestCounterText : public ::testing::Test {
protected:
    // Declared first because loop and text are built from it, and members are initialised in the
    // order of declaration.
    engine::Scene scene;
    engine::FrameLoop loop{scene, scene.GetTime()};
    engine::UiText& text = scene.CreateObject("Label").AddComponent<engine::UiText>();
};

TEST_F(TestCounterText, AValueReadsAsSignDigitsAndEndSymbol) {
    struct Case {
        int value;
        const char* symbol;
        const char* text;
    };
    const Case cases[] = {
        {1250, "", "1250"},
        {300, "$", "300$"},
        {-10, "", "-10"},
        {0, "$", "0$"},
        {1000000, "", "1000000"},
        {INT_MIN, "", "-2147483648"},
        {INT_MAX, "$", "2147483647$"},
    };
    // The two ends of the int range are included because INT_MIN has no positive int counterpart:
    // negating it as an int to print sign and digits apart would overflow.
    for (const Case& c : cases) {
        Game::UI::MoneyZoneCounter counter;
        counter.moneyCountText = &text;
        counter.Init(c.value, 0.4f, c.symbol);
        EXPECT_EQ(text.text, c.text) << c.value;
        EXPECT_EQ(counter.FormatValue(c.value), c.text) << c.value;
    }
}

TEST_F(TestCounterText, AForcedValueStopsTheCountAndLeavesTheNextCountsStartAlone) {
    Game::UI::PlayerMoneyCounter counter;
    counter.moneyCountText = &text;
    counter.Init(10, 1.0f, "");
    counter.ChangeTextValue(110);
    // Thirty frames are about half of the 1 s count, so the number must stand strictly between 10
    // and 110.
    for (int i = 0; i < 30; ++i) {
        loop.RunFrame();
    }
    const int reached = counter.LastMoneyValue();
    ASSERT_GT(reached, 10);
    ASSERT_LT(reached, 110);

    counter.ForceChangeTextValue(5000);
    EXPECT_EQ(text.text, "5000");
    EXPECT_FALSE(counter.IsCounting());
    // Long enough for the rest of the stopped count to have played out if it were still running.
    loop.RunFor(1.0);
    EXPECT_EQ(text.text, "5000") << "the stopped count must not write again";
    // The forced 5000 is shown but not remembered as the counted value, so the next count goes on
    // from the number reached.
    EXPECT_EQ(counter.LastMoneyValue(), reached);

    counter.ChangeTextValue(reached + 1, 0.1f);
    loop.RunFrame();
    // Starting from the 5000 on screen would still read far above this limit after a single frame.
    EXPECT_LE(std::stoi(text.text), reached + 1) << "a new count starts from the number reached";
}

TEST_F(TestCounterText, ACountHitsItsTargetOnTimeAndPassesOnlyThroughValuesBetween) {
    Game::UI::MoneyZoneCounter counter;
    counter.moneyCountText = &text;
    counter.Init(100, 0.4f, "$");
    counter.ChangeTextValue(92);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 24; ++frame) {  // 0.4 s
        loop.RunFrame();
        // Keeps a text only when it differs from the one before, so seen lists the steps the label
        // went through.
        if (seen.empty() || seen.back() != text.text) {
            seen.push_back(text.text);
        }
    }
    EXPECT_EQ(seen.back(), "92$");
    for (const std::string& shown : seen) {
        const int value = std::stoi(shown);
        EXPECT_GE(value, 92);
        EXPECT_LE(value, 100);
    }
}

TEST(TextCounterWithoutElementTest, FollowsTheValueWithoutShowingAnything) {
    Game::UI::PlayerMoneyCounter counter;
    counter.Init(3, 0.3f, "");
    counter.ChangeTextValue(9);
    // Without a label there is nothing to animate, so the value reaches 9 at once, with no frame
    // run.
    EXPECT_EQ(counter.LastMoneyValue(), 9);
    EXPECT_FALSE(counter.IsCounting());
}

TEST_F(TestCounterText, ACounterGoingAwayMidCountStopsItsCount) {
    {
        // The inner scope destroys the counter after one frame of a 1 s count, while label and
        // loop live on.
        Game::UI::PlayerMoneyCounter counter;
        counter.moneyCountText = &text;
        counter.Init(0, 1.0f, "");
        counter.ChangeTextValue(100);
        loop.RunFrame();
    }
    const std::string left = text.text;
    loop.RunFor(1.2);  // a count outliving its counter would write into freed memory here
    EXPECT_EQ(text.text, left);
}

}  // namespace
}  // namespace economy_test
