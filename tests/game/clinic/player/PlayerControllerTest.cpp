/*
 * Walks a player character between trigger zones and checks the whole interaction: entering, the
 * timed action, interruption, carrying supplies and the haptic feedback. Zones lie along the x
 * axis, and the tests teleport into them, wait for the timer, then read the zone's journal, the
 * player's state and the recorded buzzes. Standing still lets an action run, while walking or
 * leaving ends it. A refused zone is asked once per entry, whereas a busy one is taken as soon as
 * it frees up. The last tests cover initialisation itself, without the usual setup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/services/HapticsPlugin.h"
#include "game/clinic/player/SupplyPutBack.h"
#include "game/clinic/zones/FilledObjects.h"
#include "game/clinic/zones/GetFillObjectZone.h"
#include "tests/game/clinic/player/PlayerControllerFixture.h"

namespace player_test {
namespace {

using engine::HapticKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PlayerZoneTest = PlayerControllerFixture;

TEST_F(PlayerZoneTest, AZoneThatRefusesAtEntryIsIgnoredUntilTheCharacterEntersAgain) {
    auto& desk = MakeZoneAt(6.0f, ActionID::Reception, "Desk");
    desk.canInteract = false;
    Teleport(6.0f);
    // Longer than a timed action takes, so an action begun by mistake would also have completed
    // and left its lines.
    Seconds(3.0);
    EXPECT_THAT(desk.journal.lines, IsEmpty());
    EXPECT_EQ(triggers->CurrentActiveArea(), nullptr);

    // The pet went elsewhere: the desk would accept now, but it is not asked again.
    desk.canInteract = true;
    Seconds(3.0);
    EXPECT_THAT(desk.journal.lines, IsEmpty());

    // The volume spans x = 4 to 8, so going to 0 leaves it and the return counts as a fresh entry,
    // at which the zone is asked again.
    Teleport(0.0f);
    Teleport(6.0f);
    Seconds(2.1);
    EXPECT_THAT(desk.journal.lines,
                ElementsAre("OnBeginAction Player", "OnCompleteAction Player true",
                            "  served Player, busy"));
}

TEST_F(PlayerZoneTest, ABusyZoneIsEnteredWhenItFreesUpWhileTheCharacterStaysInside) {
    auto& bed = MakeZoneAt(6.0f, ActionID::Sleep, "Bed");
    people_test::TestPeople& sleeper = MakePerson("Sleeper");
    // Someone else holds the bed before the player arrives. Being busy is not a refusal, so the
    // player keeps waiting inside.
    bed.BeginAction(sleeper);
    Teleport(6.0f);
    Seconds(2.0);
    EXPECT_EQ(triggers->CurrentActiveArea(), nullptr);
    EXPECT_TRUE(timer->IsComplete()) << "no timer runs for a busy zone";

    bed.CompleteAction(true);
    Frames(2);
    EXPECT_EQ(triggers->CurrentActiveArea(), &bed);
    EXPECT_EQ(bed.CurrentPeople(), player);
    EXPECT_FALSE(timer->IsComplete());
    Seconds(2.1);
    EXPECT_EQ(bed.journal.lines.back(), "  served Player, busy");
    // Read from the end, because the journal begins with the sleeper's lines.
    EXPECT_EQ(bed.journal.lines[bed.journal.lines.size() - 2], "OnCompleteAction Player true");
}

TEST_F(PlayerZoneTest, WalkingInsideInterruptsTheActionAndStandingStillRestartsItFromEmpty) {
    auto& wash = MakeZoneAt(6.0f, ActionID::Wash, "Wash");
    // One metre inside the near edge at x = 4, which leaves room for the step along +x without
    // leaving the volume.
    Teleport(5.0f);
    Seconds(1.5);
    EXPECT_GT(bar->fillAmount, 0.6f);
    Step();
    // The last line shows the restart: as soon as the character stands still again, a new action
    // begins without a new entry.
    ASSERT_THAT(wash.journal.lines,
                ElementsAre("OnBeginAction Player", "OnCompleteAction Player false",
                            "  served Player, busy", "OnBeginAction Player"));
    EXPECT_EQ(triggers->CurrentActiveArea(), &wash);
    EXPECT_LT(bar->fillAmount, 0.2f) << "the new timer fills from empty";

    Seconds(1.5);
    // Three seconds have passed in the zone by now, so a timer that had kept its progress across
    // the step would have finished.
    EXPECT_EQ(wash.journal.lines.size(), 4u) << "the new timer runs its full time";
    Seconds(0.6);
    EXPECT_EQ(wash.journal.lines.at(4), "OnCompleteAction Player true");

    // After a success nothing more happens here until the character comes back.
    Seconds(3.0);
    // Two rounds of begin, complete and served; a third begin would make it seven.
    EXPECT_EQ(wash.journal.lines.size(), 6u);
}

TEST_F(PlayerZoneTest, AMoneyZoneRunsWithoutATimerAndCompletesOnWalkingAndOnLeaving) {
    auto& desk = MakeZoneAt(6.0f, ActionID::Money, "Cash");
    Teleport(5.0f);
    // Far longer than a timed action, so the single line shows that standing still does not
    // complete a Money zone.
    Seconds(5.0);
    EXPECT_THAT(desk.journal.lines, ElementsAre("OnBeginAction Player"));
    EXPECT_TRUE(timer->IsComplete());

    // Walking completes this action with success, where the same step interrupts a timed one, and
    // standing still afterwards opens the next.
    Step();
    EXPECT_THAT(desk.journal.lines,
                ElementsAre("OnBeginAction Player", "OnCompleteAction Player true",
                            "  served Player, busy", "OnBeginAction Player"));

    Teleport(-6.0f);
    // The second action also ends with success, this time because the character left.
    EXPECT_EQ(desk.journal.lines.at(4), "OnCompleteAction Player true");
    EXPECT_TRUE(desk.IsAwailable());
    EXPECT_EQ(triggers->CurrentActiveArea(), nullptr);
}

TEST_F(PlayerZoneTest, LeavingATimedZoneInterruptsItsAction) {
    auto& heal = MakeZoneAt(6.0f, ActionID::Healing, "Heal");
    Teleport(6.0f);
    Seconds(1.0);
    Teleport(-6.0f);
    EXPECT_THAT(heal.journal.lines,
                ElementsAre("OnBeginAction Player", "OnCompleteAction Player false",
                            "  served Player, busy"));
    EXPECT_TRUE(timer->IsComplete());
    EXPECT_FALSE(player->IsInteracting());
    const std::vector<std::string> lines = LogLines();
    // Only the presence of these lines is checked, not their order or what else the log holds.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "True    True"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ENTER"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Exit  ActionAreaInteractRoutine"),
              lines.end());
}

TEST_F(PlayerZoneTest, AZoneDeactivatedUnderTheCharacterIsCompletedWithSuccess) {
    auto& area = MakeZoneAt(6.0f, ActionID::Money, "Area");
    Teleport(6.0f);
    Frames(2);
    ASSERT_EQ(area.CurrentPeople(), player);
    // The character does not move here; the zone disappears around it. The player must still
    // complete the action and let go of the zone.
    area.GetGameObject().SetActive(false);
    Frames(2);
    EXPECT_THAT(area.journal.lines,
                ElementsAre("OnBeginAction Player", "OnCompleteAction Player true",
                            "  served Player, busy"));
    EXPECT_FALSE(player->IsInteracting());
}

TEST_F(PlayerZoneTest, TheTimedActionBuzzesMediumAsItBegins) {
    MakeZoneAt(6.0f, ActionID::Wash, "Wash");
    MakeZoneAt(16.0f, ActionID::Money, "Cash");
    // Drops whatever the setup recorded, so the lists below hold only the buzzes of this test.
    haptics.Clear();
    Teleport(6.0f);
    EXPECT_THAT(haptics.Kinds(), ElementsAre(HapticKind::Medium));
    // Leaves the wash zone before its timer ends, and the list is not cleared in between, so the
    // single Medium also shows that an interruption does not buzz.
    Teleport(16.0f);
    Seconds(1.0);
    EXPECT_THAT(haptics.Kinds(), ElementsAre(HapticKind::Medium)) << "a Money action is silent";
}

class PlayerSupplyTest : public PlayerControllerFixture {
protected:
    // The kind and the optional door are set before Init is called.
    GetFillObjectZone& Shelf(float x, FilledType kind, engine::Transform* door = nullptr) {
        auto& shelf = MakeVolume<GetFillObjectZone>(x, "Shelf");
        shelf.filledType = kind;
        shelf.rotateObject = door;
        shelf.Init();
        return shelf;
    }
    // A TestStation declines interaction by default, so entering it exercises only the hand-over
    // of supplies and starts no timed action, whatever action it was given. That keeps the timer's
    // buzz out of the haptics checks.
    TestStation& Station(float x, FilledType kind) {
        auto& station = MakeVolume<TestStation>(x, "Station");
        station.kind = kind;
        station.Init(ActionID::Wash);
        return station;
    }
};

TEST_F(PlayerSupplyTest, APickUpReplacesWhatWasCarriedAndADeliveryEmptiesTheBelt) {
    Shelf(6.0f, FilledType::Heal);
    Shelf(16.0f, FilledType::Wash);
    TestStation& healing = Station(26.0f, FilledType::Heal);
    TestStation& washing = Station(36.0f, FilledType::Wash);
    // The order is that of the fixture's belt objects: Heal, Wash, Eat.
    EXPECT_THAT(Shown(), ElementsAre(false, false, false));
    haptics.Clear();

    Teleport(6.0f);
    Seconds(2.1);
    EXPECT_EQ(player->CurrentFilledType(), FilledType::Heal);
    EXPECT_THAT(Shown(), ElementsAre(true, false, false));

    Teleport(16.0f);
    Seconds(2.1);
    EXPECT_EQ(player->CurrentFilledType(), FilledType::Wash);
    EXPECT_THAT(Shown(), ElementsAre(false, true, false));
    // Each timed pick-up: Medium as it begins, Medium as the supply is handed over.
    EXPECT_THAT(haptics.Kinds(), ElementsAre(HapticKind::Medium, HapticKind::Medium,
                                             HapticKind::Medium, HapticKind::Medium));

    haptics.Clear();
    Teleport(26.0f);
    // Offered exactly once on entry. The station refuses, so the supply stays on the belt and
    // nothing buzzes.
    EXPECT_THAT(healing.offered, ElementsAre(FilledType::Wash));
    EXPECT_EQ(player->CurrentFilledType(), FilledType::Wash) << "the wrong kind is kept";
    EXPECT_THAT(haptics.Kinds(), IsEmpty());

    // Set before the character arrives, to show that being full does not stop the player from
    // offering the supply.
    washing.full = true;
    Teleport(36.0f);
    EXPECT_TRUE(washing.full);
    EXPECT_EQ(player->CurrentFilledType(), FilledType::None) << "a full station still takes it";
    EXPECT_THAT(Shown(), ElementsAre(false, false, false));
    // A delivery is told apart from a pick-up by its strength: Heavy here, Medium there.
    EXPECT_THAT(haptics.Kinds(), ElementsAre(HapticKind::Heavy));
}

// One kind at a time: the swap is seen, the old supply hopping back onto the shelf that gave
// the new one; taking the same kind again, a first pick-up and a delivery send nothing back.
TEST_F(PlayerSupplyTest, AReplacedSupplyIsSeenGoingBackOntoTheShelf) {
    Shelf(6.0f, FilledType::Heal);
    engine::Transform& door = scene.CreateObject("Door").GetTransform();
    door.SetPosition({17.5f, 1.2f, 0.5f});
    Shelf(16.0f, FilledType::Wash, &door);
    Station(26.0f, FilledType::Wash);
    // Looked up by name on every call, because the copy is destroyed when it lands and a kept
    // pointer would then dangle.
    const auto putBack = [this] { return scene.Find(SupplyPutBack::kCopyName); };

    Teleport(6.0f);
    Seconds(2.1);
    ASSERT_EQ(player->CurrentFilledType(), FilledType::Heal);
    EXPECT_EQ(putBack(), nullptr) << "nothing was carried before";

    Teleport(15.0f);  // inside the wash shelf's volume, a metre short of its middle
    // Slightly shorter than the usual 2.1 s, to find the copy early in its hop, before it lands
    // and is removed.
    Seconds(2.05);
    ASSERT_EQ(player->CurrentFilledType(), FilledType::Wash);
    EXPECT_THAT(Shown(), ElementsAre(false, true, false));
    engine::GameObject* copy = putBack();
    ASSERT_NE(copy, nullptr) << "the healing supply is seen going back";
    EXPECT_EQ(copy->GetComponent<FilledObjects>(), nullptr) << "a look, not a supply";
    // The first belt object is the healing supply. It is hidden by now, but its transform still
    // gives the height the hop starts from.
    const glm::vec3 belt = player->filledObjects.front()->GetTransform().GetPosition();
    float highest = copy->GetTransform().GetPosition().y;
    glm::vec3 last = copy->GetTransform().GetPosition();
    int frames = 0;
    // The position is read before each frame, so after the loop it holds the last place where the
    // copy still existed. The limit of 120 frames ends the loop if the copy is never removed.
    for (; putBack() != nullptr && frames < 120; ++frames) {
        last = putBack()->GetTransform().GetPosition();
        highest = std::max(highest, last.y);
        Frames(1);
    }
    EXPECT_EQ(putBack(), nullptr) << "removed once it has landed";
    EXPECT_NEAR(frames / 60.0, SupplyPutBack::kHopSeconds, 0.1) << "a short hop";
    // The door stands 1.5 m along x from the shelf's middle, so a copy that landed at the middle
    // would fail this.
    EXPECT_LT(glm::distance(last, door.GetPosition()), 0.3f) << "into the shelf, through its door";
    // A straight glide would never rise above the higher of its two ends, so the extra 0.3 m
    // proves an arc.
    EXPECT_GT(highest, std::max(belt.y, door.GetPosition().y) + 0.3f) << "in a hop";

    // The same kind again: nothing to put back.
    Teleport(-6.0f);
    // The character still carries the washing supply and has just left the volume, so this entry
    // starts a second pick-up of the same kind.
    Teleport(15.0f);
    Seconds(2.1);
    EXPECT_EQ(putBack(), nullptr);
    Teleport(26.0f);
    EXPECT_EQ(player->CurrentFilledType(), FilledType::None);
    EXPECT_EQ(putBack(), nullptr) << "a delivered supply goes into the station, not back";
}

TEST_F(PlayerSupplyTest, EmptyHandsOfferNoneAndADeliveredNothingDoesNotBuzz) {
    // A station for None accepts empty hands, so TryFill succeeds here. The silence therefore
    // comes from having nothing to deliver, not from a refusal.
    TestStation& station = Station(6.0f, FilledType::None);
    haptics.Clear();
    Teleport(6.0f);
    EXPECT_THAT(station.offered, ElementsAre(FilledType::None));
    EXPECT_THAT(haptics.Kinds(), IsEmpty());
}

TEST_F(PlayerSupplyTest, AnInterruptedPickUpGivesNothing) {
    Shelf(6.0f, FilledType::Eat);
    Teleport(5.0f);
    Seconds(1.0);
    // The step ends the first pick-up and standing still begins another, which the teleport then
    // cuts short. Neither may hand over a supply.
    Step();
    Teleport(-6.0f);
    EXPECT_EQ(player->CurrentFilledType(), FilledType::None);
    EXPECT_THAT(Shown(), ElementsAre(false, false, false));
}

class PlayerInitTest : public PlayerControllerFixture {
protected:
    // Replaces the fixture's setup: no floor is built, and the player is left without Init so that
    // each test can call it with its own arguments. The two frames let the haptics controller read
    // its switch first.
    void SetUp() override {
        scene.CreateObject("taptic").AddComponent<Game::TapticControl::TapticController>();
        Frames(2);
        MakePlayer(false);
    }
    // The male model, so it is the visible one only after an Init whose first argument is true.
    engine::Transform& Model() const {
        return player->maleAnimationController->GetGameObject().GetTransform();
    }
};

TEST_F(PlayerInitTest, AnUnforcedInitGlidesTheModelHomeOverOnePointTwoSeconds) {
    Model().SetLocalPosition({2.0f, 0.0f, 0.0f});
    player->Init(true, false);
    // Half of the 1.2 s glide. The checks ask only for a place strictly between start and end, so
    // they do not depend on the easing.
    Seconds(0.6);
    const float halfway = Model().GetLocalPosition().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 2.0f);
    // Makes 1.25 s in all, just past the end, where the model must stand exactly at home.
    Seconds(0.65);
    EXPECT_FLOAT_EQ(Model().GetLocalPosition().x, 0.0f);
}

TEST_F(PlayerInitTest, InitShowsTheChosenModelAndHangsTheSuppliesOnItsBelt) {
    player->Init(false, true);
    EXPECT_FALSE(player->maleAnimationController->GetGameObject().ActiveSelf());
    EXPECT_TRUE(player->femaleAnimationController->GetGameObject().ActiveSelf());
    // Taken from the model that Init has just chosen, since each model has its own belt.
    engine::Transform* belt = player->femaleAnimationController->BeltInventoryPosition();
    for (const FilledObjects* object : player->filledObjects) {
        EXPECT_EQ(object->GetGameObject().GetTransform().GetParent(), belt);
        EXPECT_EQ(object->GetGameObject().GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    }
    EXPECT_THAT(Shown(), ElementsAre(false, false, false));
    EXPECT_THAT(haptics.Kinds(), IsEmpty()) << "carrying nothing does not buzz";
}

}  // namespace
}  // namespace player_test
