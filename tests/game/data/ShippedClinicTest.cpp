#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathResult.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeLook.h"
#include "engine/ui/UiCanvas.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/clinic/assistants/BuyAssistantZone.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/OpenRoomZone.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/stations/HealingZone.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/clinic/stations/WashZone.h"
#include "game/data/CheckedScene.h"
#include "game/data/MovementTypes.h"
#include "game/data/VisitorTypes.h"
#include "game/flow/tutorial/BuyOrStep.h"
#include "game/flow/tutorial/BuyStep.h"
#include "game/flow/tutorial/FillStep.h"
#include "game/flow/tutorial/FinalStep.h"
#include "game/flow/tutorial/PickUpMoney.h"
#include "game/flow/tutorial/TutorialController.h"
#include "game/flow/tutorial/WaitForCompleteStep.h"
#include "game/flow/tutorial/WaitForMoneyCount.h"
#include "tests/game/data/SceneTestSupport.h"

// The level the game ships: it must load without a single problem, and its content must
// hold together as a level (a tutorial that teaches the loop in order and never asks for a
// pet the clinic cannot serve yet, volumes the player stands in one at a time, every place a
// person walks to on the mesh), which no loader check can see.
namespace scene_test {
namespace {

constexpr AnimalType kAllKinds[] = {AnimalType::Cat, AnimalType::Dog, AnimalType::Pig,
                                    AnimalType::Rabbit};

// The repository's assets/, found from this file: tests/game/data/ -> the root.
std::filesystem::path ShippedAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "assets";
}
std::filesystem::path ShippedScene() {
    return ShippedAssets() / "scenes" / "clinic.json";
}

sd::LoadOptions ShippedOptions() {
    sd::LoadOptions options;
    options.assetRoot = ShippedAssets();
    return options;
}

template <class T>
std::vector<T*> All(const engine::Scene& scene) {
    std::vector<T*> found;
    for (const auto& object : scene.Objects()) {
        for (T* component : object->GetComponents<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

float Ground(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(ShippedClinicFile, LoadsWithoutAProblem) {
    const sd::ComponentRegistry registry = ClinicRegistry();
    const sd::SceneLoader loader(registry, ShippedOptions());
    const std::vector<sd::LoadProblem> problems = loader.CheckFile(ShippedScene());
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// A launch checks the level and then plays it from that check: it must be the very level
// the file gives, mesh included, though the file is read and the mesh built only once.
TEST(ShippedClinicFile, LoadedFromItsCheckIsTheLevelItsFileGives) {
    const sd::ComponentRegistry registry = ClinicRegistry();
    const sd::SceneLoader loader(registry, ShippedOptions());
    sd::CheckedScene checked = loader.Check(ShippedScene());
    ASSERT_TRUE(checked.Loads()) << Lines(checked.Problems());
    auto fromCheck = loader.Load(std::move(checked), engine::SceneSettings{});
    auto fromFile = loader.LoadFile(ShippedScene(), engine::SceneSettings{});
    ASSERT_TRUE(fromCheck.IsOk()) << Lines(fromCheck.Problems());
    ASSERT_TRUE(fromFile.IsOk()) << Lines(fromFile.Problems());

    const auto names = [](const engine::Scene& scene) {
        std::vector<std::string> found;
        for (const auto& object : scene.Objects()) {
            found.push_back(object->GetName());
        }
        return found;
    };
    EXPECT_EQ(names(fromCheck.Value().GetScene()), names(fromFile.Value().GetScene()));
    EXPECT_EQ(fromCheck.Value().TemplateNames(), fromFile.Value().TemplateNames());

    auto& checkedWorld = fromCheck.Value().GetScene().GetModule<engine::NavMeshWorld>();
    auto& fileWorld = fromFile.Value().GetScene().GetModule<engine::NavMeshWorld>();
    ASSERT_TRUE(checkedWorld.IsBuilt());
    engine::PathResult viaCheck;
    engine::PathResult viaFile;
    // From the first zone to every zone: the same corners on both meshes.
    std::vector<glm::vec3> zones;
    for (const BaseActionZone* zone : All<BaseActionZone>(fromFile.Value().GetScene())) {
        const glm::vec3 at = zone->GetTransform().GetPosition();
        zones.emplace_back(at.x, 0.0f, at.z);
    }
    ASSERT_GT(zones.size(), 3u);
    for (const glm::vec3 to : zones) {
        checkedWorld.ComputePath(zones.front(), to, viaCheck);
        fileWorld.ComputePath(zones.front(), to, viaFile);
        EXPECT_FALSE(viaFile.error) << viaFile.errorMessage;
        EXPECT_EQ(viaCheck.error, viaFile.error);
        EXPECT_EQ(viaCheck.vectorPath, viaFile.vectorPath);
    }
}

// The level loaded once (with its navigation mesh), dormant: nothing runs, it is looked at.
class ShippedClinic : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registry = std::make_unique<sd::ComponentRegistry>(ClinicRegistry());
        const sd::SceneLoader loader(*registry, ShippedOptions());
        auto result = loader.LoadFile(ShippedScene(), engine::SceneSettings{.dormant = true});
        if (result.IsOk()) {
            loaded = std::make_unique<sd::LoadedScene>(std::move(result).Value());
        } else {
            loadProblems = Lines(result.Problems());
        }
    }
    static void TearDownTestSuite() {
        loaded.reset();
        registry.reset();
    }
    void SetUp() override {
        ASSERT_NE(loaded, nullptr) << loadProblems;
        // What One() hands out, so no test reaches through a null.
        ASSERT_NE(Scene().FindObjectOfType<TutorialController>(), nullptr);
        ASSERT_NE(Scene().FindObjectOfType<ZoneController>(), nullptr);
        ASSERT_NE(Scene().FindObjectOfType<VisitorQueueController>(), nullptr);
        ASSERT_NE(Scene().FindObjectOfType<PlayerController>(), nullptr);
    }

    static engine::Scene& Scene() { return loaded->GetScene(); }
    // The scene's one component of the type (SetUp has made sure it is there).
    template <class T>
    static T& One() {
        return *Scene().FindObjectOfType<T>();
    }
    static TutorialController& Tutorial() { return One<TutorialController>(); }
    static ZoneController& Zones() { return One<ZoneController>(); }

    // The rest zones (beds and pens) of the kind.
    static std::vector<BaseActionZone*> RestZones(AnimalType kind) {
        std::vector<BaseActionZone*> zones;
        for (SleepZone* bed : Zones().sleepZones) {
            if (bed->targetAnimal == kind) {
                zones.push_back(bed);
            }
        }
        for (AnimalActionZone* pen : Zones().animalActionZones) {
            if (pen->targetAnimal == kind) {
                zones.push_back(pen);
            }
        }
        return zones;
    }
    // The purchase area that unlocks the zone, or null when it is open from the start.
    static BuyArea* LockOf(const BaseActionZone* zone) {
        if (const auto* station = dynamic_cast<const BaseCareStation*>(zone)) {
            return station->awailableOnStart ? nullptr : station->buyManager;
        }
        if (const auto* bed = dynamic_cast<const SleepZone*>(zone)) {
            return bed->awailableOnStart ? nullptr : bed->buyManager;
        }
        if (const auto* pen = dynamic_cast<const AnimalActionZone*>(zone)) {
            return pen->awailableOnStart ? nullptr : pen->buyManager;
        }
        return nullptr;
    }
    static bool IsHiringArea(const BuyArea* area) {
        const auto zones = All<BuyAssistantZone>(Scene());
        return std::any_of(zones.begin(), zones.end(),
                           [&](const BuyAssistantZone* zone) { return zone->buyArea == area; });
    }

    static std::unique_ptr<sd::ComponentRegistry> registry;
    static std::unique_ptr<sd::LoadedScene> loaded;
    static std::string loadProblems;
};

std::unique_ptr<sd::ComponentRegistry> ShippedClinic::registry;
std::unique_ptr<sd::LoadedScene> ShippedClinic::loaded;
std::string ShippedClinic::loadProblems;

// What a step teaches, as far as its kind and its goal tell.
std::string Lesson(const BaseTutorialStep& step, const ZoneController& zones,
                   const std::function<bool(const BuyArea*)>& isHiring) {
    if (const auto* wait = dynamic_cast<const WaitForCompleteStep*>(&step)) {
        const BaseActionZone* zone = wait->actionZone;
        if (zone == zones.reception) {
            return "take a pet";
        }
        if (zone == zones.washZone || zone == zones.healingZone) {
            return "care";
        }
        if (dynamic_cast<const SleepZone*>(zone) || dynamic_cast<const AnimalActionZone*>(zone)) {
            return "rest";
        }
        return zone == zones.moneyZone ? "payment" : "wait";
    }
    if (dynamic_cast<const PickUpMoney*>(&step)) {
        return "collect money";
    }
    if (dynamic_cast<const FillStep*>(&step)) {
        return "refill";
    }
    if (dynamic_cast<const WaitForMoneyCount*>(&step)) {
        return "reach an amount";
    }
    std::vector<BuyArea*> areas;
    if (const auto* buy = dynamic_cast<const BuyStep*>(&step)) {
        areas = {buy->buyZone};
    } else if (const auto* any = dynamic_cast<const BuyOrStep*>(&step)) {
        areas = any->buyZones;
    }
    if (areas.empty()) {
        return "other";
    }
    if (std::all_of(areas.begin(), areas.end(), isHiring)) {
        return "hire help";
    }
    const bool station = areas.front() == zones.healingZone->buyManager ||
                         areas.front() == zones.washZone->buyManager;
    return station ? "buy a station" : "buy";
}

TEST_F(ShippedClinic, TheTutorialTeachesTheLoopInOrderAndEnds) {
    const TutorialController& tutorial = Tutorial();
    ASSERT_GE(tutorial.StepsTotal(), 8);
    ASSERT_LE(tutorial.StepsTotal(), 12);
    ASSERT_NE(tutorial.finalStep, nullptr);
    EXPECT_NE(tutorial.pointer, nullptr);
    EXPECT_NE(tutorial.screenPointer, nullptr);

    std::vector<std::string> lessons;
    std::set<std::string> names;
    for (const BaseTutorialStep* step : tutorial.tutorialSteps) {
        ASSERT_NE(step, nullptr);
        EXPECT_FALSE(step->stepName.empty());
        EXPECT_TRUE(names.insert(step->stepName).second) << "two steps named " << step->stepName;
        EXPECT_FALSE(step->queueSpawn.empty()) << step->stepName << " lets no visitor in";
        lessons.push_back(Lesson(*step, Zones(), IsHiringArea));
    }
    // The loop as a player meets it; other steps may come between.
    const std::vector<std::string> order = {
        "take a pet",    "care",          "rest",   "payment",
        "collect money", "buy a station", "refill", "reach an amount",
        "hire help"};
    auto at = lessons.begin();
    for (const std::string& lesson : order) {
        at = std::find(at, lessons.end(), lesson);
        ASSERT_NE(at, lessons.end()) << "no \"" << lesson << "\" step in its place";
        ++at;
    }
    EXPECT_EQ(lessons.back(), "hire help") << "hiring help closes the tutorial";
}

// A step may only let in pets the clinic can then take from the desk to the cash desk: a
// station for their care and a rest zone for their kind, open from the start or bought by an
// earlier step. The player is never left holding a pet with nowhere to go.
TEST_F(ShippedClinic, EveryStepLetsInOnlyPetsTheClinicCanServeByThen) {
    std::set<const BuyArea*> bought;
    const auto open = [&](const BaseActionZone* zone) {
        const BuyArea* lock = LockOf(zone);
        return lock == nullptr || bought.contains(lock);
    };
    std::vector<const BaseTutorialStep*> steps(Tutorial().tutorialSteps.begin(),
                                               Tutorial().tutorialSteps.end());
    steps.push_back(Tutorial().finalStep);
    for (const BaseTutorialStep* step : steps) {
        for (const QueueSpawn spawn : step->queueSpawn) {
            const std::optional<AnimalType> kind = sd::PetKindOf(spawn);
            ASSERT_TRUE(kind.has_value());
            const auto rests = RestZones(*kind);
            EXPECT_TRUE(std::any_of(rests.begin(), rests.end(), open))
                << step->stepName << " lets in a pet kind " << static_cast<int>(*kind)
                << " that has no open rest zone yet";
        }
        const CareId care = step->awailableCare;
        if (care == CareId::Washing || care == CareId::All) {
            EXPECT_TRUE(open(Zones().washZone)) << step->stepName << ": washing is not open";
        }
        if (care == CareId::Healing || care == CareId::All) {
            EXPECT_TRUE(open(Zones().healingZone)) << step->stepName << ": healing is not open";
        }
        if (const auto* buy = dynamic_cast<const BuyStep*>(step)) {
            bought.insert(buy->buyZone);
        }
    }
}

TEST_F(ShippedClinic, EveryPetKindComesAndHasSomewhereToRestAndSomeoneToServeIt) {
    const VisitorQueueController& spawner = One<VisitorQueueController>();
    ASSERT_NE(spawner.visitorPrefab, nullptr);
    std::set<AnimalType> brought;
    for (const BaseAnimal* pet : spawner.visitorPrefab->animalsPrefabs) {
        ASSERT_NE(pet, nullptr);
        brought.insert(pet->animalType);
    }
    std::set<AnimalType> spawnedAtTheEnd;
    for (const QueueSpawn spawn : Tutorial().finalStep->queueSpawn) {
        spawnedAtTheEnd.insert(*sd::PetKindOf(spawn));
    }
    EXPECT_EQ(Tutorial().finalStep->awailableCare, CareId::All);
    std::set<AnimalType> served;
    for (const BuyAssistantZone* zone : All<BuyAssistantZone>(Scene())) {
        served.insert(zone->servedTypes.begin(), zone->servedTypes.end());
    }
    for (const AnimalType kind : kAllKinds) {
        const int k = static_cast<int>(kind);
        EXPECT_TRUE(brought.contains(kind)) << "no pet template of kind " << k;
        EXPECT_TRUE(spawnedAtTheEnd.contains(kind)) << "kind " << k << " never comes";
        EXPECT_FALSE(RestZones(kind).empty()) << "kind " << k << " has no rest zone";
        EXPECT_TRUE(served.contains(kind)) << "no assistant serves kind " << k;
    }
}

TEST_F(ShippedClinic, TheCashDeskHasFourStacksAndSellsItsCashier) {
    const MoneyZone& desk = *Zones().moneyZone;
    EXPECT_EQ(sd::CandidateCount(desk.moneyStackPositions), 4);
    ASSERT_NE(desk.buyBot, nullptr);
    EXPECT_GT(desk.buyBot->cost, 0);
    EXPECT_NE(desk.receptionMan, nullptr);
    EXPECT_GT(desk.startMoney, 0) << "the collecting lesson needs notes on the table";
}

TEST_F(ShippedClinic, TwoHiringZonesOneForCatsAndDogsOneForPigsAndRabbits) {
    const auto zones = All<BuyAssistantZone>(Scene());
    ASSERT_EQ(zones.size(), 2u);
    std::set<std::set<AnimalType>> kinds;
    for (const BuyAssistantZone* zone : zones) {
        ASSERT_NE(zone->buyArea, nullptr);
        EXPECT_NE(zone->assistantPrefab, nullptr);
        EXPECT_GE(zone->costs.size(), 2u) << "a hiring zone sells the hire and an upgrade";
        kinds.insert(std::set<AnimalType>(zone->servedTypes.begin(), zone->servedTypes.end()));
    }
    EXPECT_TRUE(kinds.contains({AnimalType::Cat, AnimalType::Dog}));
    EXPECT_TRUE(kinds.contains({AnimalType::Pig, AnimalType::Rabbit}));
    ASSERT_EQ(Zones().buyRoomZones.size(), 1u);
    EXPECT_NE(Zones().buyRoomZones.front()->buyArea, nullptr);
}

// The player stands in one zone's volume at a time. The only volumes that share ground are a
// locked zone's and the purchase area that unlocks it, which are never switched on together.
TEST_F(ShippedClinic, ZoneVolumesNeverOverlap) {
    struct Volume {
        const BaseActionZone* zone;
        engine::Aabb bounds;
    };
    std::vector<Volume> volumes;
    for (BaseActionZone* zone : All<BaseActionZone>(Scene())) {
        const engine::GameObject& object = zone->GetGameObject();
        ASSERT_TRUE(object.CompareTag(PlayerTriggers::kInteractiveAreaTag))
            << object.GetName() << " is a zone without the volume tag";
        const auto* box = object.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << object.GetName() << " has no volume";
        EXPECT_TRUE(box->isTrigger) << object.GetName();
        volumes.push_back({zone, box->GetBounds()});
    }
    const auto overlap = [](const engine::Aabb& a, const engine::Aabb& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.z < b.max.z && b.min.z < a.max.z;
    };
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        for (std::size_t j = i + 1; j < volumes.size(); ++j) {
            const Volume& a = volumes[i];
            const Volume& b = volumes[j];
            const bool pair = LockOf(a.zone) == b.zone || LockOf(b.zone) == a.zone;
            EXPECT_TRUE(pair || !overlap(a.bounds, b.bounds))
                << a.zone->GetGameObject().GetName() << " and " << b.zone->GetGameObject().GetName()
                << " overlap";
        }
    }
}

// Every place a visitor, a pet's collector or an assistant walks to, and every zone the
// player walks into, lies on the navigation mesh and is reachable from where visitors
// appear; the pig pen's places through the room's doorway, which the mesh keeps open.
TEST_F(ShippedClinic, EveryPlacePeopleGoIsReachableFromTheEntrance) {
    engine::NavMeshWorld& mesh = Scene().GetModule<engine::NavMeshWorld>();
    ASSERT_TRUE(mesh.IsBuilt());
    const VisitorQueueController& spawner = One<VisitorQueueController>();
    const glm::vec3 entrance = spawner.spawnVisitorZone->GetTransform().GetPosition();
    std::vector<std::pair<std::string, glm::vec3>> places;
    const auto add = [&](const std::string& what, const engine::Transform* at) {
        if (at != nullptr) {
            places.emplace_back(what, at->GetPosition());
        }
    };
    for (const VisitorQueueModule* line : All<VisitorQueueModule>(Scene())) {
        add("service point", line->visitorPosition);
        for (const engine::Transform* place : line->queuePositions) {
            add("queue place", place);
        }
    }
    add("exit", spawner.completePosition);
    for (RandomPositionGetterObject* getter : All<RandomPositionGetterObject>(Scene())) {
        getter->randomPositionGetter.Init(Scene().GetRandom());
        for (const glm::vec3 place : getter->randomPositionGetter.Positions()) {
            places.emplace_back(getter->GetGameObject().GetName(), place);
        }
    }
    for (const BaseActionZone* zone : All<BaseActionZone>(Scene())) {
        places.emplace_back(zone->GetGameObject().GetName(), zone->GetTransform().GetPosition());
        add(zone->GetGameObject().GetName() + " assistant place", zone->assistantPosition);
    }
    add("long assistant place", Zones().reception->longAssistantPosition);
    for (const auto& [what, place] : places) {
        engine::PathResult path;
        mesh.ComputePath(entrance, {place.x, 0.0f, place.z}, path);
        EXPECT_FALSE(path.error) << what << " at (" << place.x << ", " << place.z
                                 << ") is not reachable: " << path.errorMessage;
        if (!path.error && !path.vectorPath.empty()) {
            // Pets lie on beds and tables: within reach of the nearest walkable point.
            EXPECT_LT(Ground(path.vectorPath.back(), place), 1.0f) << what << " is off the mesh";
        }
    }
}

TEST_F(ShippedClinic, ThePlayerStartsNearTheReceptionInNoZone) {
    const glm::vec3 start = One<PlayerController>().GetTransform().GetPosition();
    EXPECT_LT(Ground(start, Zones().reception->GetTransform().GetPosition()), 5.0f);
    for (const BaseActionZone* zone : All<BaseActionZone>(Scene())) {
        const auto* volume = zone->GetGameObject().GetComponent<engine::BoxCollider>();
        if (volume == nullptr) {
            continue;  // told by ZoneVolumesNeverOverlap
        }
        // The capsule's radius beyond the box: not even touching it.
        const engine::Aabb bounds = volume->GetBounds();
        EXPECT_FALSE(start.x > bounds.min.x - 0.3f && start.x < bounds.max.x + 0.3f &&
                     start.z > bounds.min.z - 0.3f && start.z < bounds.max.z + 0.3f)
            << "the player starts in " << zone->GetGameObject().GetName();
    }
}

// The front end draws what carries a ShapeLook: every pet kind has a silhouette of its own
// (no two alike in their shapes and main colour), and the canvas is laid out portrait.
TEST_F(ShippedClinic, PetsAreToldApartAndTheCanvasIsPortrait) {
    std::set<std::pair<std::multiset<int>, std::vector<float>>> silhouettes;
    for (const char* name : {"cat", "dog", "pig", "rabbit"}) {
        const engine::GameObject* root = loaded->Template(name);
        ASSERT_NE(root, nullptr) << name;
        const auto looks = root->GetComponentsInChildren<engine::ShapeLook>(true);
        ASSERT_GE(looks.size(), 3u) << name << " is drawn with too few shapes";
        std::multiset<int> shapes;
        for (const engine::ShapeLook* look : looks) {
            shapes.insert(static_cast<int>(look->shape));
        }
        const glm::vec4 main = looks.front()->colour;
        EXPECT_TRUE(silhouettes.insert({shapes, {main.r, main.g, main.b}}).second)
            << name << " looks like another pet";
    }
    bool portrait = false;
    for (const engine::UiCanvas* canvas : All<engine::UiCanvas>(Scene())) {
        if (canvas->renderMode == engine::UiCanvas::RenderMode::ScreenSpace) {
            EXPECT_EQ(canvas->referenceResolution, glm::vec2(540.0f, 960.0f));
            portrait = true;
        }
    }
    EXPECT_TRUE(portrait) << "no screen canvas";
}

}  // namespace
}  // namespace scene_test
