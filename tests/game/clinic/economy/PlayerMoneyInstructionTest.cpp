/*
 * Checks money that reaches the wallet as flying icons. The wallet's AddMoney with a start
 * location splits the amount into shares, spawns an icon for each over the given time, and returns
 * an instruction that tells what is not yet spawned and not yet delivered; a landing icon adds its
 * share. Tests follow this path as time passes, then cut it short by destroying the start
 * location, switching the wallet off or closing the game, and check that the full amount still
 * arrives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/object/Transform.h"
#include "game/clinic/economy/PlayerMoneyInstruction.h"
#include "tests/game/clinic/economy/EconomyWorld.h"

namespace economy_test {
namespace {

using Game::Metagame::PlayerMoneyInstruction;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The wallet with its icon template, and a start location away from it.
class AnimatedAddTest : public EconomyTest {
protected:
    // Built after the base fixture has made the first world, and left dangling once Relaunch
    // destroys it.
    PlayerMoneyController& wallet = world->PublishedWallet(0);
    engine::GameObject& stack = world->scene.CreateObject("MoneyStack");

    void SetUp() override {
        // Must be set before money is added, since without a template no icons are made. The
        // template lives in a scene of its own, so LiveIcons does not count it.
        wallet.moneySpritePrefab = &world->IconTemplate();
        stack.GetTransform().SetPosition({4.0f, 1.0f, 2.0f});
    }

    std::vector<int> Carried(const PlayerMoneyInstruction& instruction) const {
        std::vector<int> amounts;
        for (const auto& icon : instruction.AllVisuals()) {
            amounts.push_back(icon->MoneyCount());
        }
        return amounts;
    }
    int LiveIcons() const {
        int count = 0;
        for (const auto& object : world->scene.Objects()) {
            // An object marked for destruction can still be in the list, so it is left out.
            if (!object->IsDestroyPending() && object->GetComponent<PlayerMoneyVisual>()) {
                ++count;
            }
        }
        return count;
    }
};

TEST_F(AnimatedAddTest, TheAmountIsSplitOverIconsThatTogetherCarryExactlyIt) {
    struct Case {
        int amount;
        int maxMoneyVisual;
        int minMoneyInVisual;
        std::vector<int> icons;
    };
    const Case cases[] = {
        {100, 50, 5, std::vector<int>(20, 5)},
        {1000, 50, 5, std::vector<int>(50, 20)},
        {13, 50, 5, {6, 6, 1}},
        // Smaller than one share: one icon carries all of it.
        {3, 50, 5, {3}},
        {1, 50, 5, {1}},
        // A share size of 0 or less counts as 1; a cap of no icons still gives one.
        {7, 50, 0, std::vector<int>(7, 1)},
        {7, 0, 5, {7}},
        {120, 4, -3, std::vector<int>(4, 30)},
    };
    // The number of shares is amount / minMoneyInVisual, held between 1 and maxMoneyVisual: 1000 /
    // 5 = 200 is cut to 50 icons of 20. What the division leaves over rides in one more icon: 13 /
    // 5 = 2 icons carry 13 / 2 = 6 each and a third carries 1.
    for (const Case& c : cases) {
        wallet.maxMoneyVisual = c.maxMoneyVisual;
        wallet.minMoneyInVisual = c.minMoneyInVisual;
        // A spawn time of 0 brings out the icons within the call. No frame runs between the cases,
        // so none of them lands and the full amount stays undelivered.
        const auto instruction =
            wallet.AddMoney(c.amount, stack.GetTransform(), {1.0f, 1.0f, 1.0f}, 0.0f);
        EXPECT_THAT(Carried(*instruction), ElementsAreArray(c.icons)) << c.amount;
        EXPECT_EQ(instruction->Undelivered(), c.amount);
    }
}

TEST_F(AnimatedAddTest, PacedIconsComeOneAnIntervalApartAndEachAddsItsShareOnLanding) {
    std::vector<int> landed;
    std::vector<int> walletAfterEach;
    // 100 / 5 = 20 icons over 1 s gives one every 0.05 s.
    const auto instruction = wallet.AddMoney(100, stack.GetTransform(), {2.0f, 2.0f, 0.0f}, 1.0f);
    instruction->OnOneVisualComplete.Subscribe([&](int amount) {
        landed.push_back(amount);
        walletAfterEach.push_back(wallet.PlayerMoneyCount());
    });
    EXPECT_EQ(instruction->AllVisuals().size(), 1u) << "the first icon comes at once";
    world->Seconds(0.5);
    // One every 0.05 s: the one at once and ten more by 0.5 s (give or take the frame).
    EXPECT_NEAR(static_cast<double>(instruction->AllVisuals().size()), 11.0, 1.0);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 0) << "nothing lands before the first flight ends";

    // The last icon comes out at about 0.95 s and needs at most 2.3 s to land, so 3.5 s in total
    // is enough.
    world->Seconds(3.0);
    EXPECT_EQ(landed, std::vector<int>(20, 5));
    for (std::size_t i = 0; i < walletAfterEach.size(); ++i) {
        // The wallet already holds the share when the event is raised, so a listener reads the new
        // total: 5, 10, 15 and so on.
        EXPECT_EQ(walletAfterEach[i], 5 * static_cast<int>(i + 1));
    }
    EXPECT_EQ(wallet.PlayerMoneyCount(), 100);
    EXPECT_EQ(store.GetInt("MoneyCount"), 100);
    EXPECT_TRUE(instruction->AllVisuals().empty());
    EXPECT_EQ(instruction->Undelivered(), 0);
    EXPECT_EQ(wallet.PendingInstructions(), 0);
}

TEST_F(AnimatedAddTest, NothingOrLessSpawnsNothingAndAddsNothing) {
    // A negative amount must not turn into a withdrawal by way of the icons.
    for (int amount : {0, -40}) {
        const auto instruction = wallet.AddMoney(amount, stack.GetTransform(), {}, 0.5f);
        world->Seconds(3.0);
        EXPECT_TRUE(instruction->AllVisuals().empty());
        EXPECT_EQ(LiveIcons(), 0);
        EXPECT_EQ(wallet.PlayerMoneyCount(), 0);
    }
}

TEST_F(AnimatedAddTest, AnIconFliesOutFromTheStartIntoItsBoxThenIntoTheWalletAndGoes) {
    PlayerMoneyVisual& tuning = world->IconTemplate();
    // Equal lower and upper limits take chance out of the flight. They are set before the add
    // because icons are copied from the template.
    tuning.minFlyTime = tuning.maxFlyTime = 1.0f;
    tuning.minScale = tuning.maxScale = 1.2f;
    const glm::vec3 box{2.0f, 0.0f, 4.0f};
    const auto instruction = wallet.AddMoney(4, stack.GetTransform(), box, 0.0f);
    ASSERT_EQ(instruction->AllVisuals().size(), 1u);
    PlayerMoneyVisual& icon = *instruction->AllVisuals().front();
    engine::Transform& transform = icon.GetTransform();
    EXPECT_EQ(transform.GetParent(), &stack.GetTransform());
    EXPECT_EQ(transform.GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(transform.GetLocalScale(), glm::vec3(0.0f));

    // Stops just short of the 1 s outward flight, while the icon is still under its start
    // location.
    world->Seconds(0.98);
    const glm::vec3 out = transform.GetLocalPosition();
    // The box gives full sizes around the start, so an icon strays at most half of each: 1 along
    // x, 2 along z and nothing in height.
    EXPECT_LE(std::abs(out.x), 1.0f);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_LE(std::abs(out.z), 2.0f);
    EXPECT_EQ(transform.GetParent(), &stack.GetTransform());

    world->Seconds(0.1);
    EXPECT_EQ(transform.GetParent(), &wallet.GetTransform()) << "it flies home under the wallet";
    EXPECT_EQ(wallet.PlayerMoneyCount(), 0);

    // 0.98 + 0.1 + 0.26 = 1.34 s, just past the landing at 1.0 + 0.3 s.
    world->Seconds(0.26);  // 0.3 s home flight
    EXPECT_TRUE(icon.IsLanded());
    EXPECT_EQ(wallet.PlayerMoneyCount(), 4);
    EXPECT_LT(glm::length(transform.GetLocalPosition()), 1e-4f);
    EXPECT_LT(glm::length(transform.GetLocalScale()), 1e-4f);
    EXPECT_EQ(LiveIcons(), 1) << "the icon stays half a second after landing";
    // Reaches 1.89 s, past the landing at 1.3 s plus the half second the icon stays.
    world->Seconds(0.55);
    EXPECT_EQ(LiveIcons(), 0);
}

TEST_F(AnimatedAddTest, IconsLandWithinTheFlightTimesOfTheirTemplate) {
    std::vector<double> landings;
    const auto instruction = wallet.AddMoney(50, stack.GetTransform(), {1.0f, 1.0f, 1.0f}, 0.0f);
    instruction->OnOneVisualComplete.Subscribe([&](int) { landings.push_back(world->Now()); });
    const double start = world->Now();
    world->Seconds(2.5);
    ASSERT_EQ(landings.size(), 10u);
    for (double at : landings) {
        // 1..2 s out, 0.3 s home, on the physics step.
        EXPECT_GE(at - start, 1.3 - 0.021);
        EXPECT_LE(at - start, 2.3 + 0.04);
    }
}

TEST_F(AnimatedAddTest, AnIconWhoseStartLocationIsDestroyedInFlightStillDeliversItsShare) {
    const auto instruction = wallet.AddMoney(30, stack.GetTransform(), {1.0f, 1.0f, 1.0f}, 0.0f);
    ASSERT_EQ(instruction->AllVisuals().size(), 6u);
    world->Seconds(0.3);
    // The icons on their outward flight are children of the stack and go with it, so their shares
    // have to be delivered as they are destroyed.
    world->scene.Destroy(stack);
    world->Frames(1);
    EXPECT_EQ(LiveIcons(), 0);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 30);
    EXPECT_EQ(instruction->Undelivered(), 0);
}

TEST_F(AnimatedAddTest, AStartLocationGoneBeforeEveryIconSpawnedSendsTheRestAtOnce) {
    const auto instruction = wallet.AddMoney(100, stack.GetTransform(), {}, 2.0f);
    // Twenty icons over 2 s come 0.1 s apart, so about three are out and the rest still wait.
    world->Seconds(0.25);
    world->scene.Destroy(stack);
    // Shorter than any flight, so the full 100 cannot have come from landings.
    world->Seconds(0.2);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 100);
    EXPECT_EQ(instruction->Undelivered(), 0);
}

TEST_F(AnimatedAddTest, WithoutAnIconTemplateTheMoneyGoesInAtOnce) {
    wallet.moneySpritePrefab = nullptr;
    const auto instruction = wallet.AddMoney(70, stack.GetTransform(), {}, 1.0f);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 70);
    EXPECT_TRUE(instruction->AllVisuals().empty());
}

TEST_F(AnimatedAddTest, ClosingTheGameMidAddKeepsEveryShareForTheNextLaunch) {
    const auto instruction = wallet.AddMoney(100, stack.GetTransform(), {1.0f, 1.0f, 1.0f}, 1.0f);
    // The first icon can land after 1.3 s, while the last, out at about 0.95 s, cannot before 2.25
    // s. The amount therefore stands between nothing and all of it.
    world->Seconds(1.6);  // every icon out, some landed, the rest in flight
    const int before = wallet.PlayerMoneyCount();
    ASSERT_GT(before, 0);
    ASSERT_LT(before, 100);

    // A start amount of 0 means the 100 can come only from what the closing game stored.
    PlayerMoneyController& again = Relaunch().MakeWallet(0);
    again.Init();
    EXPECT_EQ(again.PlayerMoneyCount(), 100);
    // The caller's copy outlived the wallet; it is done and harmless.
    EXPECT_EQ(instruction->Undelivered(), 0);
    // The instruction has lost its wallet, so this call must change nothing, in the new wallet
    // either.
    instruction->AddMoney(5, again.GetTransform(), {}, 0.0f);
    EXPECT_EQ(again.PlayerMoneyCount(), 100);
}

TEST_F(AnimatedAddTest, ClosingTheGameBeforeTheIconsAreSpawnedKeepsThemToo) {
    // The returned instruction is dropped here, so the add must not depend on the caller holding
    // it.
    wallet.AddMoney(100, stack.GetTransform(), {1.0f, 1.0f, 1.0f}, 5.0f);
    // Icons come 5 / 20 = 0.25 s apart, so about two are out and most shares exist only as
    // unspawned money.
    world->Seconds(0.3);
    PlayerMoneyController& again = Relaunch().MakeWallet(0);
    again.Init();
    EXPECT_EQ(again.PlayerMoneyCount(), 100);
}

TEST_F(AnimatedAddTest, AWalletSwitchedOffMidAddTakesWhatWasNotYetSpawnedAtOnce) {
    const auto instruction = wallet.AddMoney(100, stack.GetTransform(), {1.0f, 1.0f, 1.0f}, 2.0f);
    world->Seconds(0.25);
    // Unspawned counts money, not icons: with three icons of 5 out it is 85, and 15 is in flight.
    const int inFlight = 100 - instruction->Unspawned();
    ASSERT_GT(inFlight, 0);
    ASSERT_LT(inFlight, 100);
    wallet.GetGameObject().SetActive(false);  // its spawning stops with it
    // Just the unspawned part has gone in so far; the shares in flight still belong to their icons
    // and would be counted twice if added here.
    EXPECT_EQ(wallet.PlayerMoneyCount(), 100 - inFlight);
    world->Seconds(3.0);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 100) << "the icons already out land as usual";
    EXPECT_EQ(instruction->Undelivered(), 0);
}

}  // namespace
}  // namespace economy_test
