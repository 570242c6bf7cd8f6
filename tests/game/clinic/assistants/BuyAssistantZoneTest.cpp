#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/MemoryLogSink.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "tests/game/clinic/assistants/HireWorld.h"

namespace assistant_test {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr const char* kLevelKey = "CatBotLevel";
constexpr const char* kAreaKey = "CatBotArea";
constexpr int kStartLevel = 1;

class BuyAssistantZoneTest : public HireTest {
protected:
    // A launch: the wallet (1000 on a new game) and the zone with three purchases, brought
    // up by the registry.
    HireZone Launch(std::vector<int> costs = {0, 200, 300}) {
        world->PublishedWallet(1000);
        HireZone made = MakeZone(std::move(costs), kStartLevel, kLevelKey, kAreaKey);
        made.zones->Init();
        return made;
    }
    int Money() const { return Game::Metagame::CanvasWallet::Get()->PlayerMoneyCount(); }
    static bool Shown(const HireZone& made) { return made.area->GetGameObject().ActiveSelf(); }
};

TEST_F(BuyAssistantZoneTest, HiresThenUpgradesOncePerStartAcrossThreePricesAndRelaunches) {
    // A new game: nobody hired, the area asks its own price.
    HireZone first = Launch();
    EXPECT_THAT(Bots(), IsEmpty());
    EXPECT_EQ(first.zone->StoredLevel(), -1);
    ASSERT_TRUE(Shown(first));
    EXPECT_EQ(first.area->RemainingCost(), 100);

    // The hire: the bot comes at the start level; the next price is stored, but the area
    // stays hidden for the rest of this run.
    ASSERT_TRUE(Pay(first));
    ASSERT_THAT(Bots(), SizeIs(1));
    EXPECT_EQ(first.zone->Bot(), Bots()[0]);
    EXPECT_EQ(first.zone->Bot()->BotLevel(), kStartLevel);
    EXPECT_EQ(StoredInt(kLevelKey), 0);
    EXPECT_EQ(first.area->RemainingCost(), 200);
    EXPECT_EQ(Money(), 900);
    world->Seconds(3.0);
    EXPECT_FALSE(Shown(first));

    // Second start: the bot is back at its level, in its place, and the area asks costs[1].
    Relaunch();
    HireZone second = Launch();
    ASSERT_THAT(Bots(), SizeIs(1));
    AssistantController& bot = *second.zone->Bot();
    EXPECT_EQ(bot.BotLevel(), kStartLevel);
    EXPECT_EQ(bot.GetTransform().GetParent(), second.base);
    EXPECT_EQ(bot.GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_GT(glm::dot(bot.GetTransform().Forward(), second.base->Forward()), 0.9999f);
    ASSERT_TRUE(Shown(second));
    EXPECT_EQ(second.area->RemainingCost(), 200);

    // An upgrade raises the same bot; no second bot is made.
    ASSERT_TRUE(Pay(second));
    EXPECT_THAT(Bots(), SizeIs(1));
    EXPECT_EQ(bot.BotLevel(), kStartLevel + 1);
    EXPECT_EQ(StoredInt(kLevelKey), 1);
    EXPECT_EQ(second.area->RemainingCost(), 300);
    EXPECT_EQ(Money(), 700);

    // Third start: part of costs[2] is paid, then the player steps off.
    Relaunch();
    HireZone third = Launch();
    EXPECT_EQ(third.zone->Bot()->BotLevel(), kStartLevel + 1);
    ASSERT_TRUE(Shown(third));
    EXPECT_EQ(third.area->RemainingCost(), 300);
    EXPECT_FALSE(Pay(third, 0.5));
    const int left = third.area->RemainingCost();
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 300);

    // Fourth start: the area asks what is left of it; paying it is the last purchase.
    Relaunch();
    HireZone fourth = Launch();
    EXPECT_EQ(fourth.zone->Bot()->BotLevel(), kStartLevel + 1);
    EXPECT_EQ(fourth.area->RemainingCost(), left);
    ASSERT_TRUE(Pay(fourth));
    EXPECT_EQ(fourth.zone->Bot()->BotLevel(), kStartLevel + 2);
    EXPECT_EQ(StoredInt(kLevelKey), 2);
    EXPECT_FALSE(fourth.zone->CanBuyMore());
    EXPECT_EQ(Money(), 400);

    // Fully bought: the bot is made at its level and the area never comes back.
    for (int start = 0; start < 2; ++start) {
        Relaunch();
        HireZone later = Launch();
        ASSERT_THAT(Bots(), SizeIs(1));
        EXPECT_EQ(later.zone->Bot()->BotLevel(), kStartLevel + 2);
        world->Seconds(1.0);
        EXPECT_FALSE(Shown(later));
    }
}

// The fill bar shows what is left of the purchase in progress: an upgrade's bar starts full
// at its own price, shrinks with what is paid, and shows the same share after a relaunch.
TEST_F(BuyAssistantZoneTest, AnUpgradesFillBarMeasuresItsOwnPriceAcrossARelaunch) {
    const auto fill = [](const HireZone& made) { return EconomyWorld::Fill(*made.area); };
    HireZone first = Launch({0, 250, 300});
    EXPECT_FLOAT_EQ(fill(first), 1.0f);
    ASSERT_TRUE(Pay(first));

    Relaunch();
    HireZone second = Launch({0, 250, 300});
    ASSERT_EQ(second.area->RemainingCost(), 250);
    EXPECT_FLOAT_EQ(fill(second), 1.0f) << "not 250 / 100";
    EXPECT_FALSE(Pay(second, 0.5));
    const int left = second.area->RemainingCost();
    ASSERT_GT(left, 0);
    ASSERT_LT(left, 250);
    EXPECT_FLOAT_EQ(fill(second), static_cast<float>(left) / 250.0f);

    Relaunch();
    HireZone third = Launch({0, 250, 300});
    EXPECT_EQ(third.area->RemainingCost(), left);
    EXPECT_FLOAT_EQ(fill(third), static_cast<float>(left) / 250.0f);

    // A level bought elsewhere on the same key moves the price on past what the area holds:
    // the bar never shows wider than full.
    Relaunch();
    store.SetInt(kAreaKey, 280);
    HireZone fourth = Launch({0, 250, 260});
    EXPECT_LE(fill(fourth), 1.0f);
}

struct StartCase {
    const char* name;
    std::vector<int> costs;
    std::optional<int> storedLevel;  // none: a new game
    bool offered;                    // the area shows at the start
    std::optional<int> botLevel;     // none: no bot
};

class BuyAssistantZoneStartTest : public BuyAssistantZoneTest,
                                  public ::testing::WithParamInterface<StartCase> {};

TEST_P(BuyAssistantZoneStartTest, OffersAPurchaseOnlyWhilePricesAreLeft) {
    const StartCase& c = GetParam();
    if (c.storedLevel) {
        store.SetInt(kLevelKey, *c.storedLevel);
    }
    HireZone made = Launch(c.costs);
    EXPECT_EQ(Shown(made), c.offered);
    EXPECT_EQ(made.zone->CanBuyMore(), c.offered);
    if (c.botLevel) {
        ASSERT_NE(made.zone->Bot(), nullptr);
        EXPECT_EQ(made.zone->Bot()->BotLevel(), *c.botLevel);
    } else {
        EXPECT_EQ(made.zone->Bot(), nullptr);
    }
    EXPECT_THAT(Bots(), SizeIs(c.botLevel ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, BuyAssistantZoneStartTest,
    ::testing::Values(
        StartCase{"NoPricesNothingToBuy", {}, std::nullopt, false, std::nullopt},
        StartCase{"OnePriceNewGame", {0}, std::nullopt, true, std::nullopt},
        StartCase{"OnePriceHired", {0}, 0, false, kStartLevel},
        StartCase{"TwoPricesHired", {0, 200}, 0, true, kStartLevel},
        StartCase{"TwoPricesUpgraded", {0, 200}, 1, false, kStartLevel + 1},
        // Levels bought elsewhere on the same key (the screen) can pass the zone's prices.
        StartCase{"StoredPastTheEnd", {0, 200, 300}, 5, false, kStartLevel + 5},
        // A stored level that means nothing is taken as not hired.
        StartCase{"StoredBelowNotHired", {0, 200}, -7, true, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BuyAssistantZoneTest, APaymentCutShortBeforeItsPurchaseCountedCountsAtTheNextStart) {
    // The last portion was paid (the area's remaining price is 0), but the game ended in the
    // 0.2 s before the purchase: the level was never raised.
    store.SetInt(kAreaKey, 0);
    engine::MemoryLogSink& log = world->scene.GetLog().AddSink<engine::MemoryLogSink>();
    HireZone made = Launch();
    ASSERT_NE(made.zone->Bot(), nullptr);
    EXPECT_EQ(made.zone->Bot()->BotLevel(), kStartLevel);
    EXPECT_EQ(StoredInt(kLevelKey), 0);
    EXPECT_TRUE(log.Contains("a paid purchase was not counted"));
    // One purchase per start: the next price waits for the next start.
    EXPECT_FALSE(Shown(made));
    EXPECT_EQ(made.area->RemainingCost(), 200);

    Relaunch();
    HireZone next = Launch();
    EXPECT_TRUE(Shown(next));
    EXPECT_EQ(next.area->RemainingCost(), 200);
    EXPECT_EQ(next.zone->Bot()->BotLevel(), kStartLevel);
}

}  // namespace
}  // namespace assistant_test
