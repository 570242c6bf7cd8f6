/*
 * Runs the same unlocking checks on four kinds of zone: wash, healing, bed and pen. Make builds
 * the kind named by the test parameter, and Wrap reduces it to one common form, so the test bodies
 * need not know the concrete type. A zone is either open from the start or waits for its purchase
 * area, and Init decides which, from the start flag and the stored price. Anything stored must
 * therefore be written between Make and init.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/clinic/stations/StationFixture.h"

namespace {

using station_test::Lock;
using station_test::StationFixture;

// Every zone that a purchase area can lock, reached the same way.
struct Locked {
    BaseActionZone* zone = nullptr;
    // These two calls hold the concrete zone by reference, so they must not be used once the zone
    // is destroyed.
    std::function<void()> init;
    std::function<bool()> isActive;
    Lock lock;
};

enum class Kind { Wash, Healing, Bed, Pen };

struct KindCase {
    const char* name;
    Kind kind;
};

const KindCase kKinds[] = {
    {"Wash", Kind::Wash},
    {"Healing", Kind::Healing},
    {"Bed", Kind::Bed},
    {"Pen", Kind::Pen},
};

class ZoneUnlockTest : public StationFixture, public testing::WithParamInterface<KindCase> {
protected:
    // A template, so that the lambdas call Init and IsActive on the concrete type. Returning the
    // lock's parts from the zone's own fields means the checks look at what the zone really uses.
    template <class Zone>
    static Locked Wrap(Zone& zone) {
        Locked locked;
        locked.zone = &zone;
        locked.init = [&zone] { zone.Init(); };
        locked.isActive = [&zone] { return zone.IsActive(); };
        locked.lock.visual = zone.activeVisual;
        // Gives null if the collider is of another type; the fixture gives every zone a
        // BoxCollider.
        locked.lock.trigger = dynamic_cast<engine::BoxCollider*>(zone.selfCollider);
        locked.lock.area = zone.buyManager;
        return locked;
    }

    Locked Make(bool awailableOnStart) {
        switch (GetParam().kind) {
            case Kind::Wash:
                return Wrap(MakeCareStation(FilledType::Wash, 10, awailableOnStart));
            case Kind::Healing:
                return Wrap(MakeCareStation(FilledType::Heal, 10, awailableOnStart));
            case Kind::Bed:
                return Wrap(MakeBed(AnimalType::Cat, awailableOnStart));
            case Kind::Pen:
                // The pen leaves the switch and is built by the return below it, so every path
                // returns a value.
                break;
        }
        return Wrap(MakePen(10, AnimalType::Rabbit, awailableOnStart));
    }

    static float Scale(const Locked& locked) {
        return locked.lock.visual->GetTransform().GetLocalScale().x;
    }
};

TEST_P(ZoneUnlockTest, ALockedZoneIsHiddenAndShutUntilItsAreaIsBought) {
    Locked locked = Make(false);
    locked.init();

    EXPECT_FALSE(locked.isActive());
    EXPECT_FALSE(locked.zone->IsAwailable());
    EXPECT_FALSE(locked.lock.visual->ActiveSelf()) << "model hidden";
    EXPECT_FALSE(locked.lock.trigger->IsEnabled()) << "nobody can walk in";
    EXPECT_TRUE(locked.lock.area->GetGameObject().ActiveSelf()) << "the price is on show";
    EXPECT_FALSE(locked.lock.area->IsBuyed());
    EXPECT_EQ(locked.lock.area->OnBuy.Count(), 1u) << "waiting for the purchase";
    Seconds(1.0);
    EXPECT_FALSE(locked.isActive()) << "nothing unlocks it but the purchase";

    // Raising the event stands in for the purchase; no money is paid and the stored price is not
    // involved.
    locked.lock.area->OnBuy.Invoke();
    EXPECT_TRUE(locked.isActive());
    EXPECT_TRUE(locked.zone->IsAwailable());
    EXPECT_TRUE(locked.lock.visual->ActiveSelf());
    EXPECT_TRUE(locked.lock.trigger->IsEnabled());
    EXPECT_EQ(Scale(locked), 0.0f) << "the model pops in from nothing";
    Seconds(0.2);
    EXPECT_GT(Scale(locked), 0.0f);
    // 0.2 s and 0.25 s make 0.45 s, just past the 0.4 s the model takes to grow.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Scale(locked), 1.0f) << "full size after 0.4 s";

    locked.lock.area->OnBuy.Invoke();
    EXPECT_TRUE(locked.isActive()) << "a second raise changes nothing";
    EXPECT_FLOAT_EQ(Scale(locked), 1.0f) << "and does not pop the model again";
}

TEST_P(ZoneUnlockTest, AnAreaPaidForInAnEarlierLaunchUnlocksAtInit) {
    Locked locked = Make(false);
    // A stored 0 means nothing is left to pay of the price of 100. It has to be written before
    // init, which reads it.
    Store(locked.lock.area->costID, 0);
    locked.init();

    EXPECT_TRUE(locked.lock.area->IsBuyed());
    EXPECT_TRUE(locked.isActive());
    EXPECT_TRUE(locked.zone->IsAwailable());
    EXPECT_TRUE(locked.lock.visual->ActiveSelf());
    EXPECT_TRUE(locked.lock.trigger->IsEnabled());
    EXPECT_EQ(locked.lock.area->OnBuy.Count(), 0u) << "nothing to wait for";
}

TEST_P(ZoneUnlockTest, AvailableOnStartIgnoresTheAreaEvenWhenPaidFor) {
    // Covers an unpaid area (100) and a paid one (0). Both rounds use the same key, so the second
    // Store overwrites the first.
    for (int stored : {100, 0}) {
        Locked locked = Make(true);
        Store(locked.lock.area->costID, stored);
        locked.init();

        EXPECT_TRUE(locked.isActive()) << "stored " << stored;
        EXPECT_TRUE(locked.zone->IsAwailable()) << "stored " << stored;
        EXPECT_FALSE(locked.lock.area->GetGameObject().ActiveSelf()) << "the area is hidden";
        EXPECT_FALSE(locked.lock.area->IsBuyed()) << "and never brought up";
        EXPECT_EQ(locked.lock.area->OnBuy.Count(), 0u);
        // Reading the value back shows that opening the zone did not write to the area's key.
        EXPECT_EQ(Stored(locked.lock.area->costID), stored) << "its stored price untouched";
    }
}

TEST_P(ZoneUnlockTest, AZoneThatGoesBeforeItsPurchaseLetsGoOfTheArea) {
    Locked locked = Make(false);
    locked.init();
    // The area sits on its own object, not under the zone, so this reference stays valid after the
    // zone is destroyed.
    BuyArea& area = *locked.lock.area;
    scene.Destroy(locked.zone->GetGameObject());
    // Destruction is completed by stepping the scene, so the subscription is checked a frame
    // later.
    Frames(1);

    EXPECT_EQ(area.OnBuy.Count(), 0u);
    area.OnBuy.Invoke();  // must not reach the zone that is gone
    Frames(2);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneUnlockTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& param) {
                             // The suffix becomes part of the test's name, so each must be unique
                             // and made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

}  // namespace
