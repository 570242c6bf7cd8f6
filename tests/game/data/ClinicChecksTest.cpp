/*
 * Checks the rules that refuse a clinic scene when it is loaded, then checks the registry of
 * component types those scenes are built from. The fixture reads a valid clinic and its templates;
 * a test edits the JSON in memory, has Problems() load the result, and compares the reported paths
 * and messages with what it expects. Tests usually pin the exact number of problems too, so a rule
 * that fires where it should not also fails them. The RegisteredTypes tests use no clinic scene:
 * one creates every registered type on an object of its own, the other looks up a fixed list of
 * names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "game/data/AnimalTypes.h"
#include "game/data/AssetLibrary.h"
#include "game/data/ComponentType.h"
#include "game/data/ReadContext.h"
#include "game/data/VisitorTypes.h"
#include "game/flow/tutorial/BaseTutorialStep.h"
#include "tests/game/data/SceneTestSupport.h"

namespace scene_test {
namespace {

// A tutorial step kind for the checks: only the spawn settings every step has matter here.
class SpawnStep final : public engine::Cloneable<SpawnStep, BaseTutorialStep> {
protected:
    void OnInit() override {}
    // The co_await is what makes this body a coroutine, so that it yields a Routine without a
    // return statement. It waits for one frame and ends.
    engine::Routine OnProccessRoutine() override { co_await engine::NextFrame(); }
    void OnComplete() override {}
};

// The small test clinic, patched per test, loaded with the test templates (also patchable).
class ClinicChecks : public ::testing::Test {
protected:
    // The constructor body uses the registry and the templates, so they are members initialised
    // before it runs. GoogleTest builds a new fixture for each test, so patches to `scene` and
    // `templates` do not reach the next one.
    sd::ComponentRegistry registry = ClinicRegistry();
    nlohmann::json scene = ReadJson(AssetRoot() / "scenes" / "small.json");
    // Templates are kept as source text, not as parsed JSON, and are handed to the loader again on
    // each Problems() call.
    std::vector<sd::SceneSource> templates;

    ClinicChecks() {
        // The step is registered before any scene naming "SpawnStep" is loaded. Both settings
        // write to fields of BaseTutorialStep. The tests below set only queueSpawn and expect no
        // problem about awailableCare, so leaving that one out has to stay allowed.
        registry.Add<SpawnStep>("SpawnStep")
            .Settings({
                sd::Field("queueSpawn", &BaseTutorialStep::queueSpawn),
                sd::Field("awailableCare", &BaseTutorialStep::awailableCare),
            });
        const sd::SceneLoader loader(registry, TestOptions());
        std::vector<sd::LoadProblem> problems;
        templates = loader.ReadTemplateFolder(problems);
        // An EXPECT is used because an ASSERT returns from its function, which a constructor does
        // not permit. A broken template is therefore reported, and the test body still runs.
        EXPECT_TRUE(problems.empty()) << Lines(problems);
    }

    // The reference points into `scene`, so assigning through it patches the next load. Use it at
    // once: AddObject may reallocate the object array and leave it dangling. If the component has
    // no "settings" yet, operator[] inserts a null that becomes an object on the first keyed
    // write.
    nlohmann::json& Settings(std::string_view objectId, std::string_view type) {
        return ComponentEntry(scene, objectId, type)["settings"];
    }
    // Gives the place where a problem in these settings is reported, in the form
    // /objects/N/components/M/settings. The indices come from `scene` as it is now, so the object
    // must already be in it.
    std::string SettingsPath(std::string_view objectId, std::string_view type) {
        return ComponentPath(scene, objectId, type) + "/settings";
    }
    // Appends, so existing objects keep their indices and the new one sits at size() - 1.
    void AddObject(nlohmann::json object) { scene["objects"].push_back(std::move(object)); }
    // Finds the template by its file name without folder or extension, then parses it, lets
    // `patch` edit it and writes it back as text, since text is what the loader takes. Only the
    // first match is patched.
    void PatchTemplate(std::string_view name, const std::function<void(nlohmann::json&)>& patch) {
        for (sd::SceneSource& source : templates) {
            if (std::filesystem::path(source.file).stem() == name) {
                nlohmann::json document = nlohmann::json::parse(source.text);
                patch(document);
                source.text = document.dump();
                return;
            }
        }
        // Without this, a misspelt name would patch nothing and the test would go on to judge the
        // unchanged template.
        ADD_FAILURE() << "no template " << name;
    }

    // Serialises `scene` afresh on each call, so a test can patch, load, patch again and load
    // again. Success comes back as an empty list, which lets callers write "passes" as a count of
    // 0.
    std::vector<sd::LoadProblem> Problems() {
        const sd::SceneLoader loader(registry, TestOptions());
        auto result = loader.Load(sd::SceneSource{"small.json", scene.dump()}, templates, {});
        return result.IsOk() ? std::vector<sd::LoadProblem>{} : result.Problems();
    }
};

// The baseline for the exact counts in the other tests: a problem in the untouched clinic would
// add one to each of them. The second Problems() call runs only when the check fails, to print the
// list.
TEST_F(ClinicChecks, TheTestClinicItselfPasses) {
    EXPECT_TRUE(Problems().empty()) << Lines(Problems());
}

struct StackCase {
    const char* name;
    const char* positions;                                      // the desk's moneyStackPositions
    // An empty path means the problem is reported at moneyStackPositions itself. An empty list
    // means the case must load without a problem.
    std::vector<std::pair<std::string, std::string>> expected;  // setting path below it, text
};

TEST_F(ClinicChecks, TheDeskNeedsSomewhereToStackItsNotes) {
    // A grid offers columns times rows places: 0 x 3 gives none and is refused, 3 x 1 gives three
    // and passes. The ToPoint case names no positionType and expects only the look problem, so the
    // defaults must already give a place.
    const std::vector<StackCase> cases = {
        {"no markers",
         R"({"positionType": "FromPositions"})",
         {{"", "the stack positions give no place for a money stack"}}},
        {"no columns",
         R"({"positionType": "FromArea", "amountCol": 0, "amountRow": 3})",
         {{"", "give no place"}}},
        {"no points",
         R"({"positionType": "FromRadius", "amountToSpawn": 0})",
         {{"", "give no place"}}},
        {"a null marker",
         R"({"positionType": "FromPositions", "positions": [null]})",
         {{"/positions/0", "a marker cannot be null"}}},
        {"a ToPoint look without its point",
         R"({"lookType": "ToPoint"})",
         {{"/lookTargetTransform", "lookType ToPoint needs the transform to face"}}},
        // The desk hangs its stacks under itself without a centre.
        {"one marker", R"({"positionType": "FromPositions", "positions": ["desk-stacks"]})", {}},
        {"a row without a centre", R"({"amountCol": 3, "amountRow": 1})", {}},
    };
    const std::string base = SettingsPath("desk", "MoneyZone") + "/moneyStackPositions";
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole value, so nothing of the previous case remains and the scene needs no
        // reset between cases.
        Settings("desk", "MoneyZone")["moneyStackPositions"] = nlohmann::json::parse(c.positions);
        const std::vector<sd::LoadProblem> problems = Problems();
        for (const auto& [below, text] : c.expected) {
            EXPECT_TRUE(HasProblem(problems, base + below, text));
        }
        // Catches a second complaint about the same mistake, and is the only check made for the
        // cases that should pass.
        EXPECT_EQ(problems.size(), c.expected.size()) << Lines(problems);
    }
}

TEST_F(ClinicChecks, EveryPetKindAStepSpawnsHasATemplateMatchedByName) {
    // Two steps on one object. The first asks for Cat twice, which the cat template covers, so it
    // must add no problem. In the second, Dog at index 0 and Rabbit at index 2 are not covered
    // while Cat at index 1 is, which makes two problems.
    AddObject(
        {{"id", "steps"},
         {"components",
          {{{"type", "SpawnStep"}, {"settings", {{"queueSpawn", {"Cat", "Cat"}}}}},
           {{"type", "SpawnStep"}, {"settings", {{"queueSpawn", {"Dog", "Cat", "Rabbit"}}}}}}}});
    // Both steps have the same type, and a lookup by type leads to the first one. That is why the
    // path to the second is built by hand below, with component index 1.
    const std::string first = ComponentPath(scene, "steps", "SpawnStep");
    std::vector<sd::LoadProblem> problems = Problems();
    // AddObject has just appended the object, so its index is the last one.
    const std::string step = "/objects/" + std::to_string(scene["objects"].size() - 1) +
                             "/components/1/settings/queueSpawn";
    EXPECT_TRUE(HasProblem(problems, step + "/0",
                           "the visitors of spawner \"spawner-component\" bring no Dog (their pet "
                           "templates: Cat)"));
    EXPECT_TRUE(HasProblem(problems, step + "/2", "bring no Rabbit"));
    EXPECT_EQ(problems.size(), 2u) << Lines(problems);

    // Rabbit is 2 among spawn kinds and 3 among pets: a rabbit template covers a Rabbit step
    // (and no Pig one).
    PatchTemplate("cat", [](nlohmann::json& cat) {
        // The component is reached by position: the third one of the template's first object has
        // to be the one that holds animalType. Reordering the template's components means changing
        // this index.
        cat["objects"][0]["components"][2]["settings"]["animalType"] = "Rabbit";
    });
    // Changes the first step only. The second still asks for Dog, Cat and Rabbit, and now Rabbit
    // is the covered one.
    Settings("steps", "SpawnStep")["queueSpawn"] = {"Rabbit", "Pig"};
    problems = Problems();
    EXPECT_TRUE(HasProblem(problems, first + "/settings/queueSpawn/1", "bring no Pig"));
    EXPECT_EQ(problems.size(), 3u) << Lines(problems);  // and Dog, Cat in the second step
}

TEST_F(ClinicChecks, AVisitorWithoutPetTemplatesIsToldAtItsSpawner) {
    PatchTemplate("visitor", [](nlohmann::json& visitor) {
        // A list whose only entry is null has to count as having no pet templates. The sixth
        // component of the template's first object must be the one with animalsPrefabs.
        visitor["objects"][0]["components"][5]["settings"]["animalsPrefabs"] = {nullptr};
    });
    const std::vector<sd::LoadProblem> problems = Problems();
    // The mistake is in the template, but it is reported at the spawner's visitorPrefab, the scene
    // setting that brings the template in.
    EXPECT_TRUE(HasProblem(problems,
                           SettingsPath("spawner", "VisitorQueueController") + "/visitorPrefab",
                           "the visitor template lists no pet templates (animalsPrefabs)"));
    EXPECT_EQ(problems.size(), 1u) << Lines(problems);
}

TEST_F(ClinicChecks, ABoughtZoneNamesItsPurchaseAreaUnlessOpenFromTheStart) {
    // Builds an object with one SleepZone. Each bed gets animalPositions, so the beds differ only
    // in awailableOnStart and buyManager, and the one problem expected is about those.
    const auto bed = [](const char* id, nlohmann::json settings) {
        settings["animalPositions"] = "spawn-zone-getter";
        return nlohmann::json{{"id", id},
                              {"components", {{{"type", "SleepZone"}, {"settings", settings}}}}};
    };
    AddObject(bed("locked-bed", nlohmann::json::object()));
    AddObject(bed("open-bed", {{"awailableOnStart", true}}));
    AddObject(bed("bought-bed", {{"buyManager", "bot-area-zone"}}));
    const std::vector<sd::LoadProblem> problems = Problems();
    EXPECT_TRUE(HasProblem(problems, SettingsPath("locked-bed", "SleepZone") + "/buyManager",
                           "a zone that is not awailableOnStart needs the purchase area"));
    EXPECT_EQ(problems.size(), 1u) << Lines(problems);
}

TEST_F(ClinicChecks, ASharedPositionGetterNeedsTheCentreOfItsGridOrCircle) {
    // Removes only the centre and leaves the rest of the getter as it was. The desk's stacks may
    // omit theirs because they hang under the desk; a getter shared between zones has no such
    // fallback.
    Settings("spawn-zone", "RandomPositionGetterObject")["randomPositionGetter"].erase(
        "centerTransform");
    const std::vector<sd::LoadProblem> problems = Problems();
    EXPECT_TRUE(HasProblem(problems,
                           SettingsPath("spawn-zone", "RandomPositionGetterObject") +
                               "/randomPositionGetter/centerTransform",
                           "needs its centre"));
    EXPECT_EQ(problems.size(), 1u) << Lines(problems);
}

// The loader enables a scene as soon as it is in place, before the start-up sequence calls
// any Init; every registered type must take that, and going down again without an Init.
// The player times every action but a payment with its progress timer; without one, an
// action in a timed zone would begin and never end, so the scene is refused, naming the
// player and a zone that needs the timer.
TEST_F(ClinicChecks, APlayerWithoutAProgressTimerIsRefusedWhenTheSceneHasTimedZones) {
    struct Case {
        const char* name;
        bool shelf;      // a supply shelf: a timed zone
        bool withTimer;  // the player's proccessModule is set
        bool refused;
    };
    const Case cases[] = {
        {"a timed zone, no timer", true, false, true},
        {"a timed zone and a timer", true, true, false},
        {"only payment zones, no timer", false, false, false},
    };
    // Each case starts again from this copy. Otherwise the players would pile up under the same
    // "hero" id, and the shelf of the first case would still be there in the third.
    const nlohmann::json original = scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene = original;
        nlohmann::json player = nlohmann::json::parse(
            R"({"id": "hero", "name": "Hero", "components": [
                 {"type": "PlayerTriggers", "id": "hero-triggers"},
                 {"type": "PlayerController", "id": "hero-controller",
                  "settings": {"playerTriggers": "hero-triggers"}}]})");
        if (c.withTimer) {
            // Index 1 is the PlayerController in the literal above; index 0 is the PlayerTriggers.
            player["components"][1]["settings"]["proccessModule"] = "desk-timer-module";
        }
        AddObject(player);
        // Without the shelf the clinic has no timed zone of its own, which the third case relies
        // on: a player without a timer then loads with 0 problems.
        if (c.shelf) {
            AddObject(nlohmann::json::parse(
                R"({"id": "soap", "name": "Soap shelf", "components": [
                     {"type": "GetFillObjectZone", "settings": {"filledType": "Wash"}}]})"));
        }
        const std::vector<sd::LoadProblem> problems = Problems();
        if (c.refused) {
            // The message names the player and the zone by their object names, "Hero" and "Soap
            // shelf", while the path is looked up by the id "hero".
            EXPECT_TRUE(HasProblem(problems,
                                   SettingsPath("hero", "PlayerController") + "/proccessModule",
                                   "the player \"Hero\" has no progress timer, yet it acts in "
                                   "timed zones such as \"Soap shelf\""));
        }
        EXPECT_EQ(problems.size(), c.refused ? 1u : 0u) << Lines(problems);
    }
}

TEST(RegisteredTypes, EachIsAddedEnabledAndDestroyedBeforeItsInit) {
    const sd::ComponentRegistry registry = ClinicRegistry();
    // Walks whatever the registry holds, so a newly registered type is covered without being added
    // here.
    for (const std::string_view name : registry.TypeNames()) {
        SCOPED_TRACE(std::string(name));
        const sd::ComponentTypeBase* type = registry.Find(name);
        // Stops the test here, because the pointer is used on the next line.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->Name(), name);
        std::vector<std::string> settings = type->SettingNames();
        // adjacent_find compares neighbours only, so equal names must first be brought together:
        // a, b, a becomes a, a, b and the repeat is found.
        std::sort(settings.begin(), settings.end());
        EXPECT_EQ(std::adjacent_find(settings.begin(), settings.end()), settings.end());

        engine::Scene scene;
        engine::GameObject& object = scene.CreateObject(std::string(name));
        // The object is inactive while the component is added, so creation and enabling are
        // separate steps, as they are when a scene is loaded.
        object.SetActive(false);
        sd::AssetLibrary assets(AssetRoot());
        std::vector<sd::LoadProblem> problems;
        std::vector<sd::PendingReference> references;
        // References to other objects would be collected in `references`; this test does not
        // resolve them, so components are enabled with such settings unset.
        sd::ReadContext context(registry, assets, scene, "types.json", 0, problems, references);
        // Empty settings leave out every required one, so the loop below accepts "missing required
        // setting" and no other message. A type without required settings reports nothing and
        // passes.
        engine::Behaviour& component =
            type->Create(object, nlohmann::json::object(), context, sd::JsonPath() / "settings");
        // typeid looks at the object actually created, so a class registered under another class's
        // name fails here.
        EXPECT_EQ(registry.TypeName(typeid(component)), name);
        // Creating a type must add that component alone, not helpers beside it.
        EXPECT_EQ(object.Components().size(), 1u);
        for (const sd::LoadProblem& problem : problems) {
            EXPECT_NE(problem.message.find("missing required setting"), std::string::npos)
                << problem.ToString();
        }
        // No check follows: the test passes if enabling and then destroying the component, with
        // neither settings nor Init, does not crash.
        object.SetActive(true);
        scene.Destroy(object);
    }
}

// The test above loops over what is registered, so a type dropped from the registry would go
// unnoticed there. This list is what catches it.
TEST(RegisteredTypes, TheClinicTypesAreAllThere) {
    const sd::ComponentRegistry registry = ClinicRegistry();
    for (const char* name : {"BoxCollider",
                             "SphereCollider",
                             "CapsuleCollider",
                             "CharacterMover",
                             "Camera",
                             "VirtualCamera",
                             "CameraBrain",
                             "Animator",
                             "BlendShapeMesh",
                             "ClipPlayer",
                             "UiPanel",
                             "UiImage",
                             "UiText",
                             "UiButton",
                             "UiToggle",
                             "UiMask",
                             "UiCanvas",
                             "UiPanelAnimator",
                             "AvoidanceAgent",
                             "PathRequester",
                             "NavCut",
                             "Outline",
                             "OutfitRandomizer",
                             "PathfindingMoveModule",
                             "RandomPositionGetterObject",
                             "FixOnWordPosition",
                             "AnimationController",
                             "FaceController",
                             "CatController",
                             "DogController",
                             "PigController",
                             "RabbitController",
                             "AnimalAnimationController",
                             "FillModule",
                             "GetFillObjectZone",
                             "ProccessModule",
                             "FilledObjects",
                             "WashZone",
                             "HealingZone",
                             "SleepZone",
                             "AnimalActionZone",
                             "GetAnimalZone",
                             "BuyArea",
                             "OpenRoomZone",
                             "PlayerMoneyController",
                             "PlayerMoneyVisual",
                             "MoneyZone",
                             "MoneyStackController",
                             "Money3DVisual",
                             "VisitorController",
                             "VisitorQueueModule",
                             "VisitorQueueController",
                             "ZoneController",
                             "PlayerController",
                             "PlayerTriggers",
                             "TapticController",
                             "ScreenMessageController",
                             "MultyAnalyticController",
                             "ShapeLook",
                             "AnalyticsTimerService",
                             "AdjustEventSender",
                             "TutorialController",
                             "BuyStep",
                             "BuyOrStep",
                             "FillStep",
                             "PickUpMoney",
                             "WaitForCompleteStep",
                             "WaitForMoneyCount",
                             "FinalStep",
                             "DirectionPointer",
                             "ScreenTargetPointer",
                             "GlobalCanvasController",
                             "ChooseScreenUI",
                             "SettingWindow",
                             "ToggleUIController",
                             "LeaderboardScreen",
                             "CutOutMask",
                             "VirtualCameraController",
                             "AssistantController",
                             "BuyAssistantZone",
                             "AssistantScreen",
                             "BuyButton",
                             "GameManager"}) {
        // An EXPECT keeps the loop going, so one run names every missing type.
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    // Spawn kinds and pet kinds meet by name, not by number.
    EXPECT_EQ(sd::PetKindOf(QueueSpawn::Rabbit), AnimalType::Rabbit);
    EXPECT_EQ(sd::PetKindOf(QueueSpawn::Pig), AnimalType::Pig);
    // A number without a matching pet kind must give an empty result, not a pet that happens to
    // share the number.
    EXPECT_EQ(sd::PetKindOf(static_cast<QueueSpawn>(9)), std::nullopt);
}

}  // namespace
}  // namespace scene_test
