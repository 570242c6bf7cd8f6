#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/MemorySettingsStore.h"
#include "tests/game/autoplay/AutoPlayWorld.h"

namespace autoplay_test {
namespace {

using clinic_test::ClinicFixture;
using clinic_test::ClinicTuning;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::HasSubstr;

const QueueSpawn kCats[] = {QueueSpawn::Cat};
const QueueSpawn kCatsAndRabbits[] = {QueueSpawn::Cat, QueueSpawn::Rabbit};
constexpr std::uint64_t kSeed = 7;

bool HasCompletedCare(const std::vector<std::string>& stages, const std::string& care) {
    return std::any_of(stages.begin(), stages.end(), [&](const std::string& stage) {
        return stage.starts_with("level_complete") && stage.ends_with(care);
    });
}

// Runs the clinic until a pet with the care has completed its procedures; the journal is
// read twice a second, not every frame.
bool RunUntilStage(Clinic& c, const std::string& care, double seconds) {
    const double end = c.Now() + seconds;
    while (c.Now() < end) {
        c.Seconds(0.5);
        if (HasCompletedCare(c.Stages(), care)) {
            return true;
        }
    }
    return false;
}

// --- the whole loop on the autoplayer alone ---

struct CameraCase {
    const char* name;
    bool withCamera;
    float heading;  // degrees
};

void PrintTo(const CameraCase& camera, std::ostream* out) {
    *out << camera.name;
}

class AutoPlayerServesTest : public ClinicFixture,
                             public ::testing::WithParamInterface<CameraCase> {};

// With nothing but the autoplayer at the controls, the small clinic serves its pets: cats
// washed and put to bed, rabbits washed and fed in the pen (whose food it fetches), the
// visitors paid at the desk and the notes collected; the money buys the healing station,
// and then pets that need healing are served too. The stick is turned back by the camera's
// heading, so a turned camera changes nothing.
TEST_P(AutoPlayerServesTest, ServesPetsEarnsAndBuysTheHealingStation) {
    Clinic& c = Launch(kSeed, Stocked());
    if (GetParam().withCamera) {
        AddCamera(c, GetParam().heading);
    }
    AddShelf(c, "WashShelf", extra::kWashShelf, FilledType::Wash);
    AddShelf(c, "HealShelf", extra::kHealShelf, FilledType::Heal);
    c.Start(kCatsAndRabbits, CareId::Washing);
    AutoPlay play(c);

    int mostMoney = 0;
    const bool bought = c.RunUntil(
        [&] {
            mostMoney = std::max(mostMoney, c.wallet->PlayerMoneyCount());
            return c.healingArea->IsBuyed();
        },
        200.0);
    ASSERT_TRUE(bought) << "after " << c.cashDesk->PlayerServiceCount() << " payments"
                        << play.Tail();
    EXPECT_GE(mostMoney, c.healingArea->cost) << "the wallet held the price";
    EXPECT_GE(c.cashDesk->PlayerServiceCount(), 2) << "visitors paid before the purchase";
    c.Seconds(0.5);
    EXPECT_TRUE(c.healing->IsActive()) << "unlocked once paid for";

    // Now pets that need either care.
    c.spawner->SetAwailableSpawn(kCatsAndRabbits, CareId::All);
    const int paidBefore = c.cashDesk->PlayerServiceCount();
    ASSERT_TRUE(RunUntilStage(c, "healing", 150.0)) << play.Tail();
    EXPECT_GT(c.cashDesk->PlayerServiceCount(), paidBefore);
    const std::vector<std::string> stages = c.Stages();
    EXPECT_TRUE(HasCompletedCare(stages, "cat washing"));
    // Analytics names every pet but a cat "dog": here a rabbit, done once it has eaten the
    // food the player fetched for the pen.
    EXPECT_TRUE(HasCompletedCare(stages, "dog washing"));
    EXPECT_THAT(play.drops, ::testing::IsEmpty()) << "nothing in this clinic is out of reach";
}

INSTANTIATE_TEST_SUITE_P(Cameras, AutoPlayerServesTest,
                         ::testing::Values(CameraCase{"NoCamera", false, 0.0f},
                                           CameraCase{"Heading90", true, 90.0f},
                                           CameraCase{"Heading215", true, 215.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- never stuck ---

// Four walls around the food shelf; the pen is empty, so its food is what the player goes
// for first, and the shelf can never be reached.
void WallInTheFoodShelf(Clinic& c) {
    const glm::vec3 shelf = clinic_test::plan::kFoodShelf;
    struct Wall {
        glm::vec3 offset;
        glm::vec3 size;
    };
    const Wall walls[] = {{{0.0f, 1.0f, 2.3f}, {5.0f, 2.0f, 0.4f}},
                          {{0.0f, 1.0f, -2.3f}, {5.0f, 2.0f, 0.4f}},
                          {{2.3f, 1.0f, 0.0f}, {0.4f, 2.0f, 5.0f}},
                          {{-2.3f, 1.0f, 0.0f}, {0.4f, 2.0f, 5.0f}}};
    for (const Wall& wall : walls) {
        engine::GameObject& object = c.scene.CreateObject("Wall");
        object.GetTransform().SetPosition(shelf + wall.offset);
        object.AddComponent<engine::BoxCollider>().size = wall.size;
    }
}

struct WallCase {
    const char* name;
    bool meshKnowsTheWalls;  // the mesh is built again with the walls in it
    const char* reason;      // why the goal is given up
};

void PrintTo(const WallCase& wall, std::ostream* out) {
    *out << wall.name;
}

class AutoPlayerRecoversTest : public ClinicFixture,
                               public ::testing::WithParamInterface<WallCase> {};

// A goal out of reach is given up, and the clinic goes on: when the mesh knows the walls no
// path leads to the shelf and the goal is dropped at once; when it does not, the player
// walks into a wall, tries to get round it, and drops the goal once nothing has moved for
// giveUpSeconds. Either way it tries again only after blockSeconds, and serves the cats in
// between, waiting longer after every give-up in a row.
TEST_P(AutoPlayerRecoversTest, GivesUpAnUnreachableShelfAndGoesOnServing) {
    ClinicTuning tuning = Stocked();
    tuning.penStartFill = 0;
    Clinic& c = Launch(kSeed, tuning);
    WallInTheFoodShelf(c);
    if (GetParam().meshKnowsTheWalls) {
        ASSERT_TRUE(
            c.scene.GetModule<engine::NavMeshWorld>().Build(engine::NavMeshBuildSettings{}).IsOk());
    }
    c.Start(kCats, CareId::Washing);
    AutoPlay play(c);

    ASSERT_TRUE(c.RunUntil([&] { return c.cashDesk->PlayerServiceCount() >= 8; }, 150.0))
        << play.Tail();
    ASSERT_GE(play.drops.size(), 3u) << play.Tail();
    EXPECT_THAT(play.drops, Each(AllOf(HasSubstr("FetchSupply"), HasSubstr("FoodShelf"),
                                       HasSubstr(GetParam().reason))));
    // Each try waits longer than the one before.
    for (std::size_t i = 1; i < play.dropTimes.size(); ++i) {
        const double block =
            play.player.blockSeconds * static_cast<double>(1 << std::min<std::size_t>(i - 1, 3));
        EXPECT_GE(play.dropTimes[i] - play.dropTimes[i - 1], block) << "after give-up " << i;
    }
    EXPECT_EQ(c.player->CurrentFilledType(), FilledType::None);
}

INSTANTIATE_TEST_SUITE_P(Walls, AutoPlayerRecoversTest,
                         ::testing::Values(WallCase{"MeshKnowsTheWalls", true,
                                                    "no path leads there"},
                                           WallCase{"MeshDoesNotKnow", false, "nothing has moved"}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- a zone that did nothing with the player ---

// The character stands in the reception's volume from before the game began, so the desk
// never saw it come in and does nothing with it however long it stands there. The
// autoplayer, out to take a pet, finds itself in the right place with nothing happening,
// steps out and comes back in, and the desk hands the pet over.
class AutoPlayerEntryTest : public ClinicFixture {};

TEST_F(AutoPlayerEntryTest, EntersAgainAZoneThatNeverSawItComeIn) {
    ClinicTuning tuning = Stocked();
    tuning.penStartFill = 10;  // nothing to fetch first
    Clinic& c = Launch(kSeed, tuning);
    c.Teleport(clinic_test::plan::kReception);
    c.Start(kCats, CareId::Washing);
    ASSERT_TRUE(c.RunUntil([&] { return c.receptionLine->PeekVisitor() != nullptr; }, 5.0));
    c.Seconds(3.0);
    ASSERT_EQ(c.player->Animal(), nullptr) << "standing in the desk's volume did nothing";

    AutoPlay play(c);
    float farthest = 0.0f;
    const glm::vec3 desk = c.reception->GetTransform().GetPosition();
    ASSERT_TRUE(c.RunUntil(
        [&] {
            farthest = std::max(farthest, Clinic::GroundDistance(c.PlayerPosition(), desk));
            return c.player->Animal() != nullptr;
        },
        8.0))
        << play.Tail();
    EXPECT_GT(farthest, 0.5f * clinic_test::plan::kVolumeSize.x) << "it left the volume";
    EXPECT_THAT(play.trace.front(), HasSubstr("TakePet at Reception"));
    EXPECT_THAT(play.drops, ::testing::IsEmpty());
}

// --- zones round their furniture ---

struct DeskCase {
    const char* name;
    float size;  // metres: the desk's side; the wash station's volume is 3 m across
};

void PrintTo(const DeskCase& desk, std::ostream* out) {
    *out << desk.name;
}

class AutoPlayerFurnitureTest : public ClinicFixture,
                                public ::testing::WithParamInterface<DeskCase> {};

// The wash station's volume stands round a desk that fills its middle: the mesh reaches
// only a thin ring of the volume, or stops just outside it, where the character's capsule
// still overlaps the volume. Either way the player stands at the desk and washes.
TEST_P(AutoPlayerFurnitureTest, WorksAStationWhoseMiddleIsItsDesk) {
    Clinic& c = Launch(kSeed, Stocked());
    engine::GameObject& desk = c.scene.CreateObject("WashDesk");
    desk.GetTransform().SetPosition(clinic_test::plan::kWash + glm::vec3(0.0f, 0.5f, 0.0f));
    desk.AddComponent<engine::BoxCollider>().size = {GetParam().size, 1.0f, GetParam().size};
    ASSERT_TRUE(
        c.scene.GetModule<engine::NavMeshWorld>().Build(engine::NavMeshBuildSettings{}).IsOk());
    c.Start(kCats, CareId::Washing);
    AutoPlay play(c);

    ASSERT_TRUE(c.RunUntil([&] { return c.cashDesk->PlayerServiceCount() >= 3; }, 120.0))
        << play.Tail() << ::testing::PrintToString(play.drops);
    EXPECT_LT(c.wash->fillModule->CurrentFill(), 10);
    EXPECT_THAT(play.drops, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Desks, AutoPlayerFurnitureTest,
                         ::testing::Values(DeskCase{"RingInsideTheVolume", 2.0f},
                                           DeskCase{"MeshEndsOutsideTheVolume", 2.6f}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- the same seed, the same game ---

struct Outcome {
    std::vector<std::string> trace;
    std::vector<std::string> journal;
    int wallet = 0;
    int paid = 0;
    glm::vec3 position{0.0f};

    bool operator==(const Outcome&) const = default;
};

// One fresh game of 90 seconds, autoplayed.
Outcome PlayFresh(std::uint64_t seed) {
    engine::MemorySettingsStore store;
    Clinic c(store, seed, Stocked());
    AddShelf(c, "WashShelf", extra::kWashShelf, FilledType::Wash);
    c.Start(kCatsAndRabbits, CareId::Washing);
    AutoPlay play(c);
    c.Seconds(90.0);
    return {play.trace, c.journal->Lines(), c.wallet->PlayerMoneyCount(),
            c.cashDesk->PlayerServiceCount(), c.PlayerPosition()};
}

TEST(AutoPlayerDeterminismTest, TheSameSeedPlaysTheSameGame) {
    const Outcome first = PlayFresh(kSeed);
    const Outcome second = PlayFresh(kSeed);
    ASSERT_GT(first.paid, 0) << "something happened";
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.journal, second.journal);
    EXPECT_EQ(first.wallet, second.wallet);
    EXPECT_EQ(first.paid, second.paid);
    EXPECT_EQ(first.position, second.position) << "to the last bit";
}

}  // namespace
}  // namespace autoplay_test
