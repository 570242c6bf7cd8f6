/*
 * Checks that a room's barrier gives way once the linked purchase area is bought. The fixture
 * wires wallet, area, barrier and room together and pays by standing the player on the area; tests
 * then follow the barrier's height and visibility over time, after a relaunch, and with the room
 * destroyed beforehand.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "game/clinic/economy/OpenRoomZone.h"
#include "tests/game/clinic/economy/EconomyWorld.h"

namespace economy_test {
namespace {

class OpenRoomZoneTest : public EconomyTest {
protected:
    PlayerMoneyController* wallet = nullptr;
    BuyArea* area = nullptr;
    OpenRoomZone* room = nullptr;
    engine::GameObject* barrier = nullptr;
    PlayerController* player = nullptr;

    void Launch(float downMove = 5.0f) {
        EconomyWorld& w = *world;
        wallet = &w.PublishedWallet(1000);
        area = &w.MakeArea(20, "RoomCost");
        player = &w.MakePlayer();
        barrier = &w.scene.CreateObject("Barrier");
        barrier->GetTransform().SetPosition({0.0f, 1.0f, 4.0f});
        room = &w.scene.CreateObject("Room").AddComponent<OpenRoomZone>();
        room->buyArea = area;
        room->downSlideBaseObject = barrier;
        room->downMove = downMove;
        // Comes last because the links to area and barrier must be set before it; the fixture
        // makes no separate Init call on the area.
        room->Init();
    }
    // Pays the whole price; the last portion goes 1.8 s after the start, OnBuy 0.2 s later.
    void Buy() {
        area->BeginAction(*player);
        // 20 / 12 = 1 is raised to 2, giving ten portions, the last at 9 * 0.2 = 1.8 s. The extra
        // 0.01 s still ends before OnBuy at 2.0 s.
        world->Seconds(1.81);
        ASSERT_EQ(area->RemainingCost(), 0);
    }
};

TEST_F(OpenRoomZoneTest, BuyingTheRoomSlidesTheBarrierAwayOverASecondThenHidesIt) {
    struct Case {
        float downMove;
    };
    // The move is added to the height of 1, so 5 lifts the barrier to 6 and -3 sinks it to -2.
    for (const Case c : {Case{5.0f}, Case{-3.0f}}) {
        store.DeleteAll();
        Relaunch();
        Launch(c.downMove);
        EXPECT_TRUE(barrier->ActiveSelf());
        Buy();
        world->Seconds(0.2);  // OnBuy
        world->Seconds(0.5);
        const float y = barrier->GetTransform().GetPosition().y;
        if (c.downMove > 0.0f) {
            EXPECT_GT(y, 1.0f);
            EXPECT_LT(y, 6.0f);
        } else {
            EXPECT_LT(y, 1.0f);
            EXPECT_GT(y, -2.0f);
        }
        EXPECT_TRUE(barrier->ActiveSelf());
        // Brings the total to 3.06 s, just past the end of the slide at 2.0 + 1.0 s.
        world->Seconds(0.55);
        EXPECT_FLOAT_EQ(barrier->GetTransform().GetPosition().y, 1.0f + c.downMove);
        EXPECT_FALSE(barrier->ActiveSelf());
        EXPECT_FLOAT_EQ(barrier->GetTransform().GetPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(barrier->GetTransform().GetPosition().z, 4.0f);
    }
}

TEST_F(OpenRoomZoneTest, ARoomBoughtOnAnEarlierLaunchShowsNoBarrier) {
    Launch();
    Buy();
    world->Seconds(1.5);
    Relaunch();
    Launch();
    EXPECT_TRUE(area->IsBuyed());
    EXPECT_FALSE(barrier->ActiveSelf());
    EXPECT_FLOAT_EQ(barrier->GetTransform().GetPosition().y, 1.0f) << "hidden where it stands";
}

TEST_F(OpenRoomZoneTest, ARoomGoneBeforeThePurchaseLeavesTheAreaSafeToBuy) {
    Launch();
    world->scene.Destroy(room->GetGameObject());
    // Lets the destruction take effect, so that OnBuy is raised with the room already gone.
    world->Frames(1);
    Buy();
    world->Seconds(1.5);
    EXPECT_TRUE(area->IsBuyed());
    EXPECT_TRUE(barrier->ActiveSelf()) << "nobody was left to open it";
}

}  // namespace
}  // namespace economy_test
