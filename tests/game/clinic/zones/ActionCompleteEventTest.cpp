#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/clinic/zones/ActionID.h"
#include "tests/game/clinic/zones/ZoneFixture.h"

namespace {

using people_test::TestPeople;
using zone_test::RecordingZone;
using zone_test::ZoneFixture;

// Observers hear every completion once, after the zone is free, with whether it ran its
// full time; a completion with nobody served is not one.
TEST_F(ZoneFixture, EveryCompletionIsAnnouncedOnceTheZoneIsFree) {
    RecordingZone& zone = MakeZone(ActionID::Wash);
    TestPeople& alice = InitedPerson("Alice");
    std::vector<std::pair<bool, bool>> heard;  // (full time, zone free)
    zone.OnActionComplete.Subscribe([&](BaseActionZone& done, bool complete) {
        EXPECT_EQ(&done, &zone);
        heard.emplace_back(complete, done.IsAwailable());
    });

    zone.CompleteAction(true);
    EXPECT_TRUE(heard.empty()) << "nobody was served";
    zone.BeginAction(alice);
    zone.CompleteAction(false);
    zone.BeginAction(alice);
    zone.CompleteAction(true);
    zone.CompleteAction(true);

    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
}

}  // namespace
