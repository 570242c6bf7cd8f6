#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/ui/UiText.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/player/PlayerController.h"
#include "tests/game/clinic/assistants/AssistantFixture.h"

namespace assistant_test {
namespace {

using people_test::TestPeople;
using pet_test::RecordingAnimal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Where the bot stands to work a station or a bed: 1.5 units in front of it (see the
// fixture's layout).
glm::vec3 StationPlace(glm::vec3 station) {
    return station + glm::vec3(0.0f, 0.0f, 1.5f);
}
glm::vec3 BedPlace(glm::vec3 bed) {
    return bed + glm::vec3(0.0f, 0.0f, -1.5f);
}

class AssistantControllerTest : public AssistantFixture {
protected:
    static constexpr glm::vec3 kBed{3.0f, 0.0f, 6.0f};
    static constexpr glm::vec3 kPen{8.0f, 0.0f, 8.0f};

    void TearDown() override { Game::Metagame::CanvasWallet::Publish(nullptr); }

    // A pet nobody brought, in nobody's arms yet, needing nothing.
    RecordingAnimal& LoosePet(AnimalType kind) {
        RecordingAnimal& pet = MakePet(kind, {-10.0f, 0.0f, 10.0f});
        pet.Init(CareId::Nothing, Holder("PetHolder", {-10.0f, 2.0f, 10.0f}), servedCount);
        return pet;
    }

    // Steps until the bot has the visitor's pet in its arms with its care done.
    void RunUntilCared(const AssistantController& bot, const BaseAnimal& pet) {
        ASSERT_TRUE(RunUntil(
            [&] { return bot.Animal() == &pet && pet.RequiredCare() == CareId::Nothing; }, 40.0))
            << "the bot never finished the pet's care";
    }

    struct CaredCat {
        SleepZone& bed;
        BaseAnimal& pet;
        AssistantController& bot;
    };
    // A clinic with one cat bed (two seconds of sleep) and a bot that has just washed a
    // visitor's cat and is about to take it there.
    CaredCat CatCaredForTheBed() {
        BuildClinic();
        SleepZone& bed = AddBed(AnimalType::Cat, kBed, 2.0f);
        InitZones();
        BaseAnimal& pet = *Arrive(AnimalType::Cat, CareId::Washing).Pet();
        AssistantController& bot = Hire();
        RunUntilCared(bot, pet);
        return {bed, pet, bot};
    }

    // The last action on the zone kind that has ended.
    static const ZoneAction* LastEnded(const std::vector<ZoneAction>& actions,
                                       const std::string& zone) {
        const ZoneAction* found = nullptr;
        for (const ZoneAction& action : actions) {
            if (action.zone == zone && action.end) {
                found = &action;
            }
        }
        return found;
    }
};

// --- Working speed: every piece of work lasts the zone's time times the level's factor ---

struct LevelCase {
    const char* name;
    int level;
    std::vector<float> botActionSpeed;
    float factor;  // the entry the level gets
};

class AssistantLevelTest : public AssistantControllerTest,
                           public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AssistantLevelTest, ServesACatThroughTheWashAndABedAtItsLevelsWorkingSpeed) {
    const LevelCase& c = GetParam();
    BuildClinic();
    SleepZone& bed = AddBed(AnimalType::Cat, kBed);
    InitZones();
    VisitorController& visitor = Arrive(AnimalType::Cat, CareId::Washing);
    BaseAnimal* pet = visitor.Pet();
    const double hired = scene.GetTime().time;
    AssistantController& bot = Hire({.level = c.level, .botActionSpeed = c.botActionSpeed});

    ASSERT_TRUE(RunUntil([&] { return bed.Animal() == pet; }, 60.0));

    const std::vector<ZoneAction> actions = Actions();
    ASSERT_THAT(Route(), ElementsAre("Reception", "Wash", "Sleep"));
    EXPECT_GE(actions[0].begin - hired, AssistantController::kStartDelay);
    const double expected = kActionTime * c.factor;
    for (const ZoneAction& action : actions) {
        SCOPED_TRACE(action.zone);
        ASSERT_TRUE(action.end.has_value());
        EXPECT_GE(*action.end - action.begin, expected - 1e-6);
        EXPECT_LE(*action.end - action.begin, expected + kFrameSlack);
    }
    // Each piece of work began at the zone's assistant place.
    EXPECT_EQ(pet->RequiredCare(), CareId::Nothing);
    EXPECT_FALSE(bot.IsFull());
    EXPECT_EQ(StockOf(*wash), 9);
    EXPECT_EQ(StockOf(*healing), 10);
    // A pet a bot takes over is not the player's: neither end of its service is reported.
    EXPECT_THAT(pet_test::StageEvents(journal), IsEmpty());

    // After a second's rest the bot is back at the desk for the next pet.
    EXPECT_TRUE(RunUntil([&] { return DistanceTo(bot, kDeskPlace) < 1.0f; }, 20.0));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AssistantLevelTest,
    ::testing::Values(LevelCase{"FirstLevel", 0, {1.0f, 0.5f}, 1.0f},
                      LevelCase{"HalfTheTimeAtLevelOne", 1, {1.0f, 0.5f}, 0.5f},
                      LevelCase{"PastTheEndTakesTheLastEntry", 4, {1.0f, 0.5f, 0.25f}, 0.25f}),
    [](const auto& param) { return std::string(param.param.name); });

// --- The road a pet takes, by its kind and its care ---

struct RouteCase {
    const char* name;
    AnimalType kind;
    CareId care;
    std::vector<AnimalType> served;
    std::vector<std::string> route;
    bool longPlace;  // the bot waits at the desk's long place
    int washStock;
    int healStock;
};

class AssistantRouteTest : public AssistantControllerTest,
                           public ::testing::WithParamInterface<RouteCase> {};

TEST_P(AssistantRouteTest, TakesThePetToTheStationItsCareNamesThenToItsKindsRestingZone) {
    const RouteCase& c = GetParam();
    BuildClinic();
    SleepZone& bed = AddBed(AnimalType::Cat, kBed);
    AddPen(AnimalType::Pig, kPen);
    InitZones();
    VisitorController& visitor = Arrive(c.kind, c.care);
    BaseAnimal* pet = visitor.Pet();
    AssistantController& bot = Hire({.served = c.served});

    ASSERT_TRUE(RunUntil([&] { return !desk->IsAwailable(); }, 20.0));
    EXPECT_LT(DistanceTo(bot, c.longPlace ? kLongPlace : kDeskPlace), 1.0f);

    ASSERT_TRUE(RunUntil(
        [&] {
            const ZoneAction* rest = LastEnded(Actions(), "Sleep");
            return rest != nullptr && !bot.IsFull();
        },
        60.0));
    EXPECT_EQ(Route(), c.route);
    EXPECT_FALSE(pet->InHand());
    EXPECT_EQ(pet->RequiredCare(), CareId::Nothing);
    if (c.kind == AnimalType::Cat) {
        EXPECT_EQ(bed.Animal(), pet);
    } else {
        EXPECT_EQ(bed.Animal(), nullptr);
        EXPECT_LT(visitor_test::GroundDistance(pet->GetTransform().GetPosition(), kPen), 1.5f);
    }
    EXPECT_EQ(StockOf(*wash), c.washStock);
    EXPECT_EQ(StockOf(*healing), c.healStock);
}

INSTANTIATE_TEST_SUITE_P(Routes, AssistantRouteTest,
                         ::testing::Values(RouteCase{"CatNeedingWashing",
                                                     AnimalType::Cat,
                                                     CareId::Washing,
                                                     {AnimalType::Cat, AnimalType::Dog},
                                                     {"Reception", "Wash", "Sleep"},
                                                     false,
                                                     9,
                                                     10},
                                           RouteCase{"CatNeedingHealing",
                                                     AnimalType::Cat,
                                                     CareId::Healing,
                                                     {AnimalType::Cat, AnimalType::Dog},
                                                     {"Reception", "Healing", "Sleep"},
                                                     false,
                                                     10,
                                                     9},
                                           // A bot that serves pigs waits at the desk's long place.
                                           RouteCase{"PigNeedingHealingToItsPen",
                                                     AnimalType::Pig,
                                                     CareId::Healing,
                                                     {AnimalType::Pig},
                                                     {"Reception", "Healing", "Sleep"},
                                                     true,
                                                     10,
                                                     9},
                                           // Working a station for a pet that needs nothing would
                                           // spend a supply on nothing.
                                           RouteCase{"CatNeedingNothingGoesStraightToBed",
                                                     AnimalType::Cat,
                                                     CareId::Nothing,
                                                     {AnimalType::Cat, AnimalType::Dog},
                                                     {"Reception", "Sleep"},
                                                     false,
                                                     10,
                                                     10}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- Waiting at the desk ---

TEST_F(AssistantControllerTest, WaitsWhileTheFrontPetIsNotServedAndTakesTheNextServedOne) {
    BuildClinic();
    AddBed(AnimalType::Cat, kBed);
    InitZones();
    VisitorController& pigOwner = Arrive(AnimalType::Pig, CareId::Washing);
    VisitorController& catOwner = Arrive(AnimalType::Cat, CareId::Washing);
    AssistantController& bot = Hire({.served = {AnimalType::Cat, AnimalType::Dog}});

    Seconds(12.0);
    EXPECT_THAT(Route(), IsEmpty());
    EXPECT_FALSE(bot.IsFull());
    EXPECT_LT(DistanceTo(bot, kDeskPlace), 1.0f);
    EXPECT_EQ(line->PeekVisitor(), &pigOwner);
    EXPECT_EQ(pigOwner.Animal(), pigOwner.Pet());

    // The player serves the pig; the cat is first in line at once.
    TestPeople& player = InitedPerson("Player", {-6.0f, 0.0f, -9.0f});
    ASSERT_TRUE(desk->IsAwailable());
    desk->BeginAction(player);
    Seconds(kActionTime);
    desk->CompleteAction(true);
    const double served = scene.GetTime().time;
    EXPECT_EQ(player.Animal(), pigOwner.Pet());

    ASSERT_TRUE(RunUntil([&] { return bot.Animal() == catOwner.Pet(); }, 5.0));
    const std::vector<ZoneAction> actions = Actions();
    ASSERT_THAT(Route(), ElementsAre("Reception", "Reception"));
    EXPECT_LE(actions[1].begin - served, 2.0 * kFrameSlack);
}

TEST_F(AssistantControllerTest, AnEmptyLineCountsAsAPetItDoesNotServe) {
    BuildClinic();
    AddBed(AnimalType::Cat, kBed);
    InitZones();
    AssistantController& bot = Hire();

    Seconds(10.0);
    EXPECT_THAT(Route(), IsEmpty());
    EXPECT_FALSE(bot.IsFull());
    EXPECT_LT(DistanceTo(bot, kDeskPlace), 1.0f);

    VisitorController& visitor = Arrive(AnimalType::Cat, CareId::Washing);
    ASSERT_TRUE(RunUntil([&] { return bot.Animal() == visitor.Pet(); }, 15.0));
    EXPECT_THAT(Route(), ElementsAre("Reception"));
}

// --- Walking speed ---

struct SpeedCase {
    const char* name;
    std::vector<float> botSpeed;
    int level;
    int upgradeTo;  // -1: no upgrade
    float speed;    // the walking speed the level gets
};

class AssistantSpeedTest : public AssistantControllerTest,
                           public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AssistantSpeedTest, WalksAtItsLevelsSpeed) {
    const SpeedCase& c = GetParam();
    BuildClinic();
    InitZones();
    AssistantController& bot = Hire({.level = c.level, .botSpeed = c.botSpeed});
    if (c.upgradeTo >= 0) {
        bot.Upgrade(c.upgradeTo);
        EXPECT_EQ(bot.BotLevel(), c.upgradeTo);
    }

    // The walk from the bots' start to the desk (about 9 units) reaches full speed.
    float top = 0.0f;
    float topShare = 0.0f;
    const engine::Animator& animator = *bot.GetAnimationController()->animator;
    ASSERT_TRUE(RunUntil(
        [&] {
            top = std::max(top, bot.moveModule->CurrentSpeed());
            topShare = std::max(topShare, animator.GetFloat("moveSpeed"));
            return scene.GetTime().time > AssistantController::kStartDelay + 1.0 &&
                   DistanceTo(bot, kDeskPlace) < 1.0f;
        },
        20.0));
    EXPECT_LE(top, c.speed + 1e-3f);
    EXPECT_GE(top, c.speed - 0.05f);
    // The walk animation runs at the walking speed measured against the last level's speed
    // while the bot walks, and at 0 once it stands.
    EXPECT_NEAR(topShare, c.speed / c.botSpeed.back(), 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return !bot.GetAnimationController()->IsWalking(); }, 5.0));
    EXPECT_EQ(animator.GetFloat("moveSpeed"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, AssistantSpeedTest,
    ::testing::Values(SpeedCase{"LevelOneOfThree", {6.0f, 4.0f, 2.0f}, 1, -1, 4.0f},
                      SpeedCase{"LevelFivePastTheEndOfThree", {6.0f, 4.0f, 2.0f}, 5, -1, 2.0f},
                      SpeedCase{"UpgradedPastTheEnd", {6.0f, 4.0f, 2.0f}, 0, 7, 2.0f}),
    [](const auto& param) { return std::string(param.param.name); });

// --- A resting zone taken while the bot walks to it ---

TEST_F(AssistantControllerTest, ABedTakenOnTheWaySendsTheBotToTheOneTheRegistryNowNames) {
    constexpr glm::vec3 kNear{4.0f, 0.0f, 8.0f};
    constexpr glm::vec3 kFar{-8.0f, 0.0f, 8.0f};
    BuildClinic();
    SleepZone& nearBed = AddBed(AnimalType::Cat, kNear, 30.0f, true, "NearBed");
    SleepZone& farBed = AddBed(AnimalType::Cat, kFar, 30.0f, true, "FarBed");
    InitZones();
    VisitorController& visitor = Arrive(AnimalType::Cat, CareId::Washing);
    BaseAnimal* pet = visitor.Pet();
    AssistantController& bot = Hire();
    RunUntilCared(bot, *pet);

    // Both beds are empty: the bot heads for the nearer one. On its way the player lays a
    // cat down there.
    Seconds(0.5);
    TestPeople& player = InitedPerson("Player", {2.0f, 0.0f, 8.0f});
    RecordingAnimal& playersCat = LoosePet(AnimalType::Cat);
    player.SetInventory(playersCat);
    ASSERT_TRUE(nearBed.IsAwailable());
    nearBed.BeginAction(player);
    nearBed.CompleteAction(true);
    ASSERT_EQ(nearBed.Animal(), &playersCat);

    float nearest = 100.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            nearest = std::min(nearest, DistanceTo(bot, BedPlace(kNear)));
            return farBed.Animal() == pet;
        },
        40.0));
    EXPECT_LT(nearest, 1.0f) << "the bot should have gone to the nearer bed first";
    EXPECT_LT(DistanceTo(bot, BedPlace(kFar)), 1.0f);
    EXPECT_EQ(nearBed.Animal(), &playersCat);
    EXPECT_THAT(Route(), ElementsAre("Reception", "Wash", "Sleep", "Sleep"));
}

TEST_F(AssistantControllerTest, ABedTakenOnTheWayThatIsStillTheBestIsWaitedFor) {
    const CaredCat cared = CatCaredForTheBed();
    SleepZone& bed = cared.bed;
    BaseAnimal* pet = &cared.pet;
    AssistantController& bot = cared.bot;

    Seconds(0.5);
    TestPeople& player = InitedPerson("Player", {6.0f, 0.0f, 6.0f});
    RecordingAnimal& playersCat = LoosePet(AnimalType::Cat);
    player.SetInventory(playersCat);
    bed.BeginAction(player);
    bed.CompleteAction(true);

    // The player's cat sleeps, wakes and waits to be collected; the bot waits at the bed
    // with its own cat in its arms all that while.
    ASSERT_TRUE(RunUntil([&] { return playersCat.IsCompleteProcedures(); }, 10.0));
    Seconds(5.0);
    EXPECT_EQ(bot.Animal(), pet);
    EXPECT_LT(DistanceTo(bot, BedPlace(kBed)), 1.0f);
    EXPECT_EQ(bed.Animal(), &playersCat);

    player.SetInventory(playersCat);
    const double collected = scene.GetTime().time;
    ASSERT_TRUE(RunUntil([&] { return bed.Animal() == pet; }, 10.0));
    const std::vector<ZoneAction> actions = Actions();
    ASSERT_THAT(Route(), ElementsAre("Reception", "Wash", "Sleep", "Sleep"));
    EXPECT_LE(actions[3].begin - collected, 3.0 * kFrameSlack);
}

// --- Someone standing on the bot's place ---

TEST_F(AssistantControllerTest, SomeoneStandingOnItsPlaceDoesNotKeepTheBotFromTheBed) {
    const CaredCat cared = CatCaredForTheBed();
    SleepZone& bed = cared.bed;
    BaseAnimal* pet = &cared.pet;
    AssistantController& bot = cared.bot;

    // A body standing right on the bot's place at the bed (the player working the bed, a
    // visitor waiting there): avoidance keeps the bot a step short of the end of its way.
    engine::GameObject& standing = scene.CreateObject("Standing");
    standing.GetTransform().SetPosition(BedPlace(kBed));
    auto& body = standing.AddComponent<engine::AvoidanceAgent>();
    body.SetTarget(BedPlace(kBed), 0.0f, 0.0f);

    ASSERT_TRUE(RunUntil([&] { return bed.Animal() == pet; }, 30.0))
        << "the bot stood " << DistanceTo(bot, BedPlace(kBed)) << " units from its place";
    EXPECT_LT(DistanceTo(bot, BedPlace(kBed)), AssistantController::kArriveDistance);
}

// --- No resting zone for the kind yet ---

TEST_F(AssistantControllerTest, KeepsThePetInItsArmsUntilARestingZoneOfItsKindIsBought) {
    BuildClinic();
    SleepZone& bed = AddBed(AnimalType::Cat, kBed, 6.0f, false);
    InitZones();
    VisitorController& visitor = Arrive(AnimalType::Cat, CareId::Washing);
    BaseAnimal* pet = visitor.Pet();
    AssistantController& bot = Hire();
    RunUntilCared(bot, *pet);

    Seconds(8.0);
    EXPECT_FALSE(bed.IsActive());
    EXPECT_EQ(bot.Animal(), pet);
    EXPECT_THAT(Route(), ElementsAre("Reception", "Wash"));
    EXPECT_LT(DistanceTo(bot, StationPlace(kWash)), 1.0f);

    // The player buys the bed; the bot takes the pet there within a look or two.
    engine::GameObject& canvas = Object("Wallet");
    auto& wallet = canvas.AddComponent<Game::Metagame::PlayerMoneyController>();
    wallet.startMoneyCount = 1000;
    wallet.textMoneyCounter.moneyCountText = &Object("MoneyText").AddComponent<engine::UiText>();
    wallet.Init();
    Game::Metagame::CanvasWallet::Publish(&wallet);
    PlayerController& buyer = Object("Buyer").AddComponent<PlayerController>();
    bed.buyManager->BeginAction(buyer);
    ASSERT_TRUE(RunUntil([&] { return bed.IsActive(); }, 5.0));
    bed.buyManager->CompleteAction(true);

    ASSERT_TRUE(RunUntil([&] { return bed.Animal() == pet; }, 15.0));
    EXPECT_THAT(Route(), ElementsAre("Reception", "Wash", "Sleep"));
}

// --- Scene data that is missing ---

TEST_F(AssistantControllerTest, EmptyPerLevelArraysLeaveTheBotWorkingAtNeutralValues) {
    BuildClinic();
    SleepZone& bed = AddBed(AnimalType::Cat, kBed);
    InitZones();
    VisitorController& visitor = Arrive(AnimalType::Cat, CareId::Nothing);
    AssistantController& bot = Hire({.level = 2, .botSpeed = {}, .botActionSpeed = {}});
    EXPECT_EQ(log.Count("botSpeed is empty", engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count("botActionSpeed is empty", engine::LogLevel::Error), 1u);
    // The template's mover speed, and the zones' own times.
    EXPECT_EQ(bot.LevelSpeed(), bot.moveModule->speed);
    EXPECT_EQ(bot.LevelActionFactor(), 1.0f);

    ASSERT_TRUE(RunUntil([&] { return bed.Animal() == visitor.Pet(); }, 60.0));
    for (const ZoneAction& action : Actions()) {
        EXPECT_NEAR(*action.end - action.begin, kActionTime, kFrameSlack);
    }
}

TEST_F(AssistantControllerTest, AZoneWithoutAnAssistantPlaceIsWorkedFromItsOwnSpot) {
    BuildClinic();
    wash->assistantPosition = nullptr;
    SleepZone& bed = AddBed(AnimalType::Cat, kBed);
    InitZones();
    VisitorController& visitor = Arrive(AnimalType::Cat, CareId::Washing);
    AssistantController& bot = Hire();

    ASSERT_TRUE(RunUntil([&] { return wash->Animal() != nullptr; }, 40.0));
    EXPECT_LT(DistanceTo(bot, kWash), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return bed.Animal() == visitor.Pet(); }, 30.0));
    EXPECT_THAT(Route(), ElementsAre("Reception", "Wash", "Sleep"));
    EXPECT_EQ(log.Count("has no assistant place", engine::LogLevel::Warning), 1u);
}

TEST_F(AssistantControllerTest, ARegistryWithoutADeskKeepsTheBotWaitingWithOneError) {
    BuildClinic();
    InitZones();
    zones.reception = nullptr;
    AssistantController& bot = Hire();
    Seconds(AssistantController::kStartDelay + 5.0);
    EXPECT_EQ(log.Count("reception is not set", engine::LogLevel::Error), 1u);
    EXPECT_LT(visitor_test::GroundDistance(PositionOf(bot), botHome.GetPosition()), 0.5f);
    EXPECT_FALSE(bot.IsFull());
}

}  // namespace
}  // namespace assistant_test
