/*
 * Drives real notes and one stack through a test scene and checks how a note is placed, hops to
 * its slot, rises to pay its value and is destroyed. The stack hangs under a table moved off the
 * origin, so local and world positions differ and a mix-up between them shows. Placing puts a note
 * straight into a slot, adding makes it hop there, and spending detaches it and starts the rise.
 * Scene time passes through Frames and Seconds, so whatever is checked before such a call is what
 * the method did at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "tests/game/clinic/cashdesk/CashDeskFixture.h"
#include "tests/support/SceneFixture.h"

namespace cashdesk_test {
namespace {

constexpr float kEps = 1e-4f;

class Money3DVisualTest : public testing_support::SceneFixture {
protected:
    engine::Scene templates{engine::SceneSettings{.dormant = true}};
    // Members are initialised in declaration order, so templates has to stay above the kit that is
    // constructed from it.
    DeskKit kit{scene, templates};
    engine::Transform& table = Object("Table").GetTransform();
    MoneyStackController& stack = Object("Stack").AddComponent<MoneyStackController>();

    void SetUp() override {
        table.SetPosition({2.0f, 1.0f, 0.0f});
        stack.GetTransform().SetParent(&table, false);
        // Slots lie 0.1 apart, so with two notes on the stack the next one goes to a height of
        // 0.2.
        stack.Init(0.1f);
    }
    void TearDown() override { Game::Metagame::CanvasWallet::Publish(nullptr); }
};

TEST_F(Money3DVisualTest, InitPutsTheNoteUnrotatedAtTheLocalPointOfItsParent) {
    Money3DVisual& note = kit.MakeNote({5.0f, 5.0f, 5.0f});
    note.GetTransform().SetEulerAngles({0.0f, 40.0f, 0.0f});
    // The expected world position is the table's (2, 1, 0) plus the local (0, 0.5, 0), which gives
    // (2, 1.5, 0).
    note.Init(table, {0.0f, 0.5f, 0.0f});
    EXPECT_EQ(note.GetTransform().GetParent(), &table);
    const glm::vec3 at = note.GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 2.0f, kEps);
    EXPECT_NEAR(at.y, 1.5f, kEps);
    EXPECT_NEAR(glm::dot(note.GetTransform().Forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 1.0f, kEps);
}

TEST_F(Money3DVisualTest, APaidNoteHopsInAnArcIntoTheNextSlotInHalfASecond) {
    stack.PlaceMoney(kit.MakeNote());
    stack.PlaceMoney(kit.MakeNote());
    Money3DVisual& note = kit.MakeNote({2.0f, 1.0f, -2.0f});
    ASSERT_EQ(stack.NextPosition(), glm::vec3(0.0f, 0.2f, 0.0f));
    stack.AddMoney(note);
    EXPECT_EQ(stack.MoneyCount(), 3) << "on the stack from the moment it is handed over";
    EXPECT_EQ(note.GetTransform().GetParent(), &stack.GetTransform());

    float highest = 0.0f;
    while (scene.GetTime().time < 0.25) {
        Frames(1);
        highest = std::max(highest, note.GetTransform().GetLocalPosition().y);
    }
    EXPECT_GT(highest, 1.0f) << "it rises about jumpForce above the line";
    EXPECT_GT(glm::length(note.GetTransform().GetLocalPosition() - glm::vec3(0.0f, 0.2f, 0.0f)),
              0.1f);
    // The scene clock stands at about 0.25 s, so this ends near 0.55 s, just beyond the
    // half-second hop.
    Seconds(0.3);
    const glm::vec3 landed = note.GetTransform().GetLocalPosition();
    EXPECT_NEAR(landed.x, 0.0f, kEps);
    EXPECT_NEAR(landed.y, 0.2f, kEps);
    EXPECT_NEAR(landed.z, 0.0f, kEps);
}

TEST_F(Money3DVisualTest, ASpentNoteRisesAndPaysItsValueOnceWhenTheRiseEnds) {
    PlayerMoneyController& wallet = kit.MakeWallet(5);
    Money3DVisual& note = kit.MakeNote();
    note.cost = 25;
    stack.PlaceMoney(note);
    int collected = 0;
    note.OnCollected.Subscribe([&collected](int cost) { collected += cost; });
    const engine::Handle<Money3DVisual> handle = engine::MakeHandle(note);
    const float startY = note.GetTransform().GetPosition().y;

    EXPECT_EQ(stack.SpendMoney(), &note);
    EXPECT_EQ(stack.MoneyCount(), 0);
    EXPECT_EQ(note.GetTransform().GetParent(), nullptr) << "off the table at once";
    note.SpendToUI();                                          // a second send is ignored
    note.JumpTo(stack.GetTransform(), glm::vec3(0.0f), 0.5f);  // and so is a hop back
    EXPECT_EQ(note.GetTransform().GetParent(), nullptr);

    // The rise ends between this check at 0.4 s and the next at 0.5 s: the wallet keeps its 5
    // until then and holds 5 + 25 = 30 afterwards.
    Seconds(0.4);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 5);
    EXPECT_GT(note.GetTransform().GetPosition().y, startY + 2.5f) << "OutExpo: most of the rise";
    EXPECT_LT(note.GetTransform().GetLocalScale().x, 0.5f);
    Seconds(0.1);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 30);
    EXPECT_EQ(collected, 25);
    Frames(2);
    EXPECT_FALSE(handle) << "destroyed once paid";
    Seconds(1.0);
    EXPECT_EQ(wallet.PlayerMoneyCount(), 30);
    EXPECT_EQ(scene.GetModule<engine::TweenManager>().Count(), 0) << "no tween left behind";
    EXPECT_EQ(stack.SpendMoney(), nullptr) << "an empty stack gives nothing";
}

TEST_F(Money3DVisualTest, ANoteDestroyedOnAStackDropsOutOfIt) {
    Money3DVisual& bottom = kit.MakeNote();
    Money3DVisual& top = kit.MakeNote();
    stack.PlaceMoney(bottom);
    stack.PlaceMoney(top);
    scene.Destroy(bottom.GetGameObject());
    // The lower note is the one destroyed, so this also shows that a loss below does not hide the
    // note above it.
    Frames(1);
    EXPECT_EQ(stack.MoneyCount(), 1);
    EXPECT_EQ(stack.SpendMoney(), &top);
}

}  // namespace
}  // namespace cashdesk_test
