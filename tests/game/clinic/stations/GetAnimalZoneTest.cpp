/*
 * Checks the reception desk, where a person with empty hands takes the pet of the first visitor in
 * line. The player is driven through the scene by position, stick and simulated time, whereas the
 * assistant calls BeginAction and CompleteAction directly, so the desk's rules can be tested with
 * and without the timing. On success the pet changes hands, the visitor leaves the front of the
 * line and the desk announces it; the fixture records these announcements in order. Interrupted,
 * empty and hands-full receptions must leave the line as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Joystick.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "engine/ui/UiImage.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/zones/ProccessModule.h"
#include "tests/game/actors/animals/PetFixture.h"
#include "tests/game/actors/visitors/VisitorFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using visitor_test::GroundDistance;
using visitor_test::TestCashDesk;
using visitor_test::VisitorFixture;

constexpr float kEps = 1e-4f;

// The reception desk with its line on a navigation-mesh floor, the player character (who
// works the desk by standing still in its volume) and an assistant (who works it by
// calling the protocol, as assistants do).
class GetAnimalZoneTest : public VisitorFixture {
protected:
    static constexpr glm::vec3 kServicePoint{0.0f, 0.0f, -2.0f};
    // With the box size set below, the volume spans x from -6 to -2, z from -4 to 0 and y from 0
    // to 2. The service point at x = 0 and kAway both lie outside it, so the player starts no
    // reception until it is moved in.
    static constexpr glm::vec3 kDeskVolume{-4.0f, 1.0f, -2.0f};
    static constexpr glm::vec3 kAway{6.0f, 0.0f, -6.0f};

    // The base fixture is built before this member, so scene already exists when the driver is
    // added.
    engine::JoystickScriptDriver& stick =
        scene.GetModule<engine::Joystick>().AddDriver<engine::JoystickScriptDriver>();
    engine::MemoryAnalyticsJournal* journal = nullptr;
    VisitorQueueModule* line = nullptr;
    GetAnimalZone* desk = nullptr;
    PlayerController* player = nullptr;
    people_test::TestPeople* assistant = nullptr;
    TestCashDesk* cashDesk = nullptr;
    engine::Transform* longPlace = nullptr;
    engine::Transform* assistantPlace = nullptr;
    // Both desk events go into one list, so a test can check their order as well as their number.
    std::vector<std::string> events;

    void SetUp() override {
        BuildFloor(12.0f);
        journal = &pet_test::RegisterAnalytics(scene);
        // The final argument gives the line its four places, on which the fullness test relies.
        line =
            &MakeQueue("ReceptionLine", kServicePoint, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.5f}, 4);
        cashDesk = &MakeCashDesk(
            MakeQueue("PayLine", {6.0f, 0.0f, 4.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.5f}, 4));

        engine::GameObject& object = Object("Reception");
        object.SetTag(PlayerTriggers::kInteractiveAreaTag);
        object.GetTransform().SetPosition(kDeskVolume);
        auto& volume = object.AddComponent<engine::BoxCollider>();
        volume.size = {4.0f, 2.0f, 4.0f};
        // A trigger reports overlap without blocking movement, so the player can stand inside the
        // volume.
        volume.isTrigger = true;
        desk = &object.AddComponent<GetAnimalZone>();
        desk->visitorQueue = line;
        // The heights of 0.7 and 0.3 are above the floor on purpose: the position test can then
        // tell a point brought down to the ground from one copied as it is. The different headings
        // likewise tell the two places apart.
        longPlace = &Place("LongPlace", {-2.0f, 0.7f, -4.0f}, 90.0f);
        assistantPlace = &Place("AssistantPlace", {-1.0f, 0.3f, -4.0f}, 180.0f);
        desk->longAssistantPosition = longPlace;
        desk->assistantPosition = assistantPlace;
        desk->Init();
        // The count is read while the event fires, so the text records how many were in line at
        // that moment.
        desk->OnLowVisitors.Subscribe(
            [this] { events.push_back("OnLowVisitors " + std::to_string(line->QueueCount())); });
        // The visitor is logged by its spawn order, so "OnReceptionedVisitor 0" names the first
        // one spawned. A test may add its own subscriber, and this record is still made.
        desk->OnReceptionedVisitor.Subscribe([this](VisitorController& visitor) {
            events.push_back("OnReceptionedVisitor " + std::to_string(Index(visitor)));
        });

        player = &MakePlayer();
        assistant = &InitedPerson("Assistant", {-2.0f, 0.0f, -5.0f});
        Frames(3);
    }

    // Three visitors (a cat, a rabbit and a dog) join the line from the far end.
    std::vector<VisitorController*> Line(int count = 3) {
        // There are four kinds, so count may be at most 4, which is also the capacity of the line.
        // The default of 3 leaves the pig out.
        const QueueSpawn kinds[] = {QueueSpawn::Cat, QueueSpawn::Rabbit, QueueSpawn::Dog,
                                    QueueSpawn::Pig};
        std::vector<VisitorController*> visitors;
        for (int i = 0; i < count; ++i) {
            // Visitors start 1.5 apart, at z = 4, 5.5 and 7, so they don't spawn on top of one
            // another.
            VisitorController& visitor = Spawn({3.0f, 0.0f, 4.0f + 1.5f * static_cast<float>(i)},
                                               {kinds[i]}, CareId::Healing);
            desk->QueueVisitor(visitor);
            visitors.push_back(&visitor);
        }
        return visitors;
    }

    // Compares addresses, so it finds the very visitor and not one like it. It gives -1 for a
    // visitor that isn't in tracks.
    int Index(const VisitorController& visitor) const {
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (tracks[i].visitor == &visitor) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Puts the player at the middle of the volume at floor height, then runs two frames so that
    // the overlap is noticed. Callers rely on the reception having begun by the time this returns.
    void StandAtDesk() {
        player->GetTransform().SetPosition({kDeskVolume.x, 0.0f, kDeskVolume.z});
        Frames(2);
    }
    // A tenth of a second on the stick is enough to break off the reception yet leaves the player
    // inside the volume. The frame after release lets it count as standing still, which starts a
    // new reception.
    void StepAtDesk() {
        stick.SetDirection({1.0f, 0.0f});
        stick.Begin();
        Seconds(0.1);
        stick.End();
        Frames(1);
    }

    std::vector<std::string> Stages() const { return pet_test::StageEvents(*journal); }

private:
    engine::Transform& Place(const char* name, glm::vec3 position, float headingDegrees) {
        engine::Transform& place = Object(name).GetTransform();
        place.SetPosition(position);
        place.SetEulerAngles({0.0f, headingDegrees, 0.0f});
        return place;
    }

    PlayerController& MakePlayer() {
        engine::GameObject& character = Object("Player");
        character.GetTransform().SetPosition(kAway);
        auto& mover = character.AddComponent<engine::CharacterMover>();
        character.AddComponent<engine::CapsuleCollider>().radius = 0.3f;
        PlayerController& made = character.AddComponent<PlayerController>();
        PlayerTriggers& triggers = character.AddComponent<PlayerTriggers>();
        made.maleAnimationController = &MakeModel(character, "Male");
        made.femaleAnimationController = &MakeModel(character, "Female");
        made.moveModule.characterMovement = &mover;
        // This is the same joystick module that the stick driver feeds, so StepAtDesk moves this
        // player.
        made.joystick = &scene.GetModule<engine::Joystick>();
        made.playerTriggers = &triggers;
        engine::GameObject& panel = scene.CreateObject("Timer", &character.GetTransform());
        ProccessModule& timer = panel.AddComponent<ProccessModule>();
        timer.proccessTimer =
            &scene.CreateObject("Bar", &panel.GetTransform()).AddComponent<engine::UiImage>();
        engine::GameObject& holder = scene.CreateObject("Holder", &panel.GetTransform());
        timer.baseActionIcon = &holder.GetTransform();
        timer.actionIcon =
            &scene.CreateObject("Icon", &holder.GetTransform()).AddComponent<engine::UiImage>();
        made.proccessModule = &timer;
        // The models, mover, joystick, triggers and timer are all assigned before Init is called.
        made.Init(true, true);
        return made;
    }
};

TEST_F(GetAnimalZoneTest, OnlyEmptyHandsMayWorkTheDesk) {
    Line(1);
    EXPECT_TRUE(desk->CanInteract(*player));
    EXPECT_TRUE(desk->CanInteract(*assistant));

    // No time passes between the two calls: the desk doesn't measure the work itself, it is told
    // when the work is over.
    desk->BeginAction(*assistant);
    desk->CompleteAction(true);
    ASSERT_TRUE(assistant->IsFull());
    EXPECT_FALSE(desk->CanInteract(*assistant)) << "a person carrying a pet is refused";
    // The only visitor has been served by now, yet the player is still accepted. The answer
    // depends on the hands, not on whether anybody is in line.
    EXPECT_TRUE(desk->CanInteract(*player));
}

TEST_F(GetAnimalZoneTest, ThePlayerStandingAtTheDeskTakesTheFirstPetAndTheVisitorGoesToWait) {
    const std::vector<VisitorController*> visitors = Line(3);
    BaseAnimal* cat = visitors[0]->Pet();
    // A count other than zero shows that the journal entry carries the current value, as in
    // "level_start 4 cat healing".
    servedCount.Value(4);
    // The desk just announces the visitor; sending it away to wait is left to a subscriber, a part
    // this test plays.
    desk->OnReceptionedVisitor.Subscribe([this](VisitorController& visitor) {
        visitor.BeginAwaitPet(MoveTargetPoint({-6.0f, 0.0f, 6.0f}, {-6.0f, 0.0f, 7.0f}), *cashDesk);
    });
    ASSERT_EQ(desk->CurrentAnimalType(), AnimalType::Cat);

    // Taken wherever the visitor stands: the desk does not wait for it at the counter.
    StandAtDesk();
    EXPECT_EQ(player->GetAnimationController()->CurrentWork(), WorkId::Healing);
    // A reception takes 2 seconds, so 2.1 ends it with a small margin. It is also short enough
    // that the line has not moved up yet, which keeps the event list at one entry below.
    Seconds(2.1);
    EXPECT_EQ(player->Animal(), cat);
    EXPECT_TRUE(cat->InHand());
    EXPECT_TRUE(cat->IsPlayerService());
    EXPECT_FALSE(visitors[0]->IsFull());
    EXPECT_EQ(player->GetAnimationController()->CurrentWork(), WorkId::Nothing);
    EXPECT_THAT(Stages(), ElementsAre("level_start 4 cat healing"));
    EXPECT_EQ(servedCount.Value(), 4) << "the count grows when the pet's rest is over";
    // The front of the line changes at once on completion, before the remaining visitors have
    // walked anywhere.
    EXPECT_EQ(line->PeekVisitor(), visitors[1]);
    EXPECT_EQ(desk->CurrentAnimalType(), AnimalType::Rabbit);
    EXPECT_THAT(events, ElementsAre("OnReceptionedVisitor 0"));

    // The line moves up half a second later and, with two left, asks for more visitors.
    EXPECT_TRUE(RunUntil([this] { return events.size() == 2; }, 2.0));
    EXPECT_THAT(events, ElementsAre("OnReceptionedVisitor 0", "OnLowVisitors 2"));
    EXPECT_TRUE(RunUntil(
        [&] {
            return GroundDistance(PositionOf(*visitors[0]), {-6.0f, 0.0f, 6.0f}) < 1.0f;
        },
        10.0))
        << "the served visitor walks to its waiting place";
    EXPECT_TRUE(RunUntil([this] { return line->PeekOnPosition(1.0f); }, 10.0))
        << "the rabbit's owner moves up to the counter";
}

TEST_F(GetAnimalZoneTest, AnAssistantsReceptionIsNotReportedAndNotThePlayers) {
    const std::vector<VisitorController*> visitors = Line(2);
    desk->BeginAction(*assistant);
    EXPECT_EQ(assistant->GetAnimationController()->CurrentWork(), WorkId::Healing);
    desk->CompleteAction(true);
    EXPECT_EQ(assistant->Animal(), visitors[0]->Pet());
    EXPECT_FALSE(visitors[0]->Pet()->IsPlayerService());
    // The journal stays empty although the event below still fires: OnReceptionedVisitor covers
    // both kinds of worker, the journal entry just the player.
    EXPECT_THAT(Stages(), IsEmpty());
    EXPECT_THAT(events, ElementsAre("OnReceptionedVisitor 0"));
}

TEST_F(GetAnimalZoneTest, AnInterruptedReceptionLeavesTheSameVisitorFirstWithItsPet) {
    const std::vector<VisitorController*> visitors = Line(3);
    ASSERT_TRUE(RunUntil([this] { return line->PeekOnPosition(1.0f); }, 10.0));
    StandAtDesk();
    Seconds(1.5);
    StepAtDesk();  // the player walks a step after 1.5 of the 2 seconds
    EXPECT_FALSE(player->IsFull());
    EXPECT_EQ(line->PeekVisitor(), visitors[0]);
    // The visitor keeps its pet until the reception completes, so an interruption has nothing to
    // give back.
    EXPECT_EQ(visitors[0]->Animal(), visitors[0]->Pet());
    EXPECT_EQ(line->QueueCount(), 3);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(Stages(), IsEmpty());
    EXPECT_EQ(player->GetAnimationController()->CurrentWork(), WorkId::Healing)
        << "standing still again began a fresh reception";

    // If the earlier 1.5 seconds still counted, the pet would change hands after another 0.5.
    // Nothing at 1.9 and a pet at 2.1 prove that the timer began again from zero.
    Seconds(1.9);
    EXPECT_FALSE(player->IsFull()) << "the new reception takes the full 2 seconds";
    Seconds(0.2);
    EXPECT_EQ(player->Animal(), visitors[0]->Pet());
}

TEST_F(GetAnimalZoneTest, ThePlayerCarryingAPetStartsNothingAtTheDesk) {
    const std::vector<VisitorController*> visitors = Line(2);
    desk->BeginAction(*assistant);
    desk->CompleteAction(true);
    BaseAnimal* pet = assistant->GetInventory();
    // The pet comes from a real reception by the assistant, which removes the first visitor. That
    // is why visitors[1] is expected at the front afterwards.
    player->SetInventory(*pet);
    ASSERT_TRUE(player->IsFull());

    StandAtDesk();
    // Longer than the 2 seconds of a reception, so one started by mistake would have finished and
    // shown itself in the checks below.
    Seconds(2.5);
    EXPECT_TRUE(desk->IsAwailable());
    EXPECT_EQ(line->PeekVisitor(), visitors[1]);
    EXPECT_EQ(visitors[1]->Animal(), visitors[1]->Pet());
}

// An empty line has no current animal type, and both calls must cope with that. Even though no pet
// is handed over, completion has to free the desk and end the assistant's work animation.
TEST_F(GetAnimalZoneTest, AReceptionWithNobodyInLineCompletesWithoutEffect) {
    EXPECT_EQ(desk->CurrentAnimalType(), std::nullopt);
    desk->BeginAction(*assistant);
    desk->CompleteAction(true);
    EXPECT_FALSE(assistant->IsFull());
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(desk->IsAwailable());
    EXPECT_EQ(assistant->GetAnimationController()->CurrentWork(), WorkId::Nothing);
}

TEST_F(GetAnimalZoneTest, HandsFilledDuringTheReceptionLeaveTheVisitorItsPet) {
    const std::vector<VisitorController*> visitors = Line(2);
    BaseAnimal& stray = MakePet(AnimalType::Dog);
    stray.Init(CareId::Nothing, assistant->GetTransform(), servedCount);
    desk->BeginAction(*assistant);
    // The hands were empty when the reception began and are filled before it ends. The desk must
    // therefore look at them again on completion, or the visitor would lose a pet that nobody
    // could hold.
    assistant->SetInventory(stray);
    desk->CompleteAction(true);
    EXPECT_EQ(assistant->Animal(), &stray);
    EXPECT_EQ(line->PeekVisitor(), visitors[0]);
    EXPECT_EQ(visitors[0]->Animal(), visitors[0]->Pet()) << "no pet is dropped on the floor";
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(GetAnimalZoneTest, AssistantsStandAtEitherPlaceOnTheGroundFacingAlongItsTransform) {
    struct Case {
        bool longAssistant;
        engine::Transform* place;
    };
    for (const Case& c : {Case{true, longPlace}, Case{false, assistantPlace}}) {
        SCOPED_TRACE(c.longAssistant);
        const std::optional<MoveTargetPoint>& point = desk->GetAssistantPosition(c.longAssistant);
        ASSERT_TRUE(point.has_value());
        const glm::vec3 at = c.place->GetPosition();
        EXPECT_NEAR(point->MovePosition.x, at.x, kEps);
        // The height is exactly zero whatever the transform's own height, so the place at (-2,
        // 0.7, -4) becomes (-2, 0, -4).
        EXPECT_EQ(point->MovePosition.y, 0.0f);
        EXPECT_NEAR(point->MovePosition.z, at.z, kEps);
        // LookTarget is a point and not a direction, so the position is subtracted first. A length
        // of 1 together with a dot product of 1 against the unit forward vector means that both
        // point the same way.
        const glm::vec3 ahead = point->LookTarget - point->MovePosition;
        EXPECT_NEAR(glm::length(ahead), 1.0f, kEps);
        EXPECT_NEAR(glm::dot(ahead, c.place->Forward()), 1.0f, kEps);
    }
    EXPECT_EQ(desk->ActionID(), ActionID::Reception);

    // Without the transforms there is no such place.
    GetAnimalZone& bare = Object("BareDesk").AddComponent<GetAnimalZone>();
    // This desk has a line but no assistant transforms, so the empty results come from the missing
    // places alone.
    bare.visitorQueue =
        &MakeQueue("BareLine", {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}, 2);
    bare.Init();
    EXPECT_FALSE(bare.GetAssistantPosition(true).has_value());
    EXPECT_FALSE(bare.GetAssistantPosition(false).has_value());
}

TEST_F(GetAnimalZoneTest, TheDeskPassesOnTheLinesFullness) {
    EXPECT_FALSE(desk->IsMaxQueue());
    // No frame runs between joining and the check, so visitors count towards fullness as soon as
    // they are queued, even while still walking up.
    Line(4);
    EXPECT_TRUE(desk->IsMaxQueue()) << "four places hold four visitors";
}

}  // namespace
