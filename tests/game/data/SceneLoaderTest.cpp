/*
 * Tests a loader that turns JSON scene text, plus optional templates, into a tree of objects with
 * components, settings and resolved references. The fixture holds a component registry and a
 * helper that loads text from memory; the tests then look things up by id in the loaded scene or
 * in its separate template store and compare pointers and values. Later tests load a scene from
 * disk, build navigation from it, run frames on it, and check files without keeping a scene. The
 * registry has to know a component type before the load that names it, which is why the probe type
 * is registered first in its test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/loop/FrameLoop.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathRequester.h"
#include "engine/object/Cloneable.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/actors/animals/AnimalAnimationController.h"
#include "game/actors/animals/CatController.h"
#include "game/actors/movement/FixOnWordPosition.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/people/InventoryController.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/clinic/cashdesk/Money3DVisual.h"
#include "game/clinic/cashdesk/MoneyStackController.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/economy/PlayerMoneyInstruction.h"
#include "game/clinic/economy/PlayerMoneyVisual.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/data/ValueReader.h"
#include "tests/game/data/SceneTestSupport.h"
#include "tests/support/Recorder.h"

namespace scene_test {
namespace {

using Game::Metagame::PlayerMoneyController;
using Game::Metagame::PlayerMoneyVisual;
using Game::People::Module::PathfindingMoveModule;

// GoogleTest builds a new fixture object for each test, so a component type that one test adds to
// the registry does not reach the next one.
class SceneLoaderTest : public ::testing::Test {
protected:
    sd::ComponentRegistry registry = ClinicRegistry();

    // The loader is a local and is gone when this returns, so the tests read the loaded scene
    // after its loader has been destroyed. It is also built anew on each call, from the registry
    // as it stands at that moment.
    sd::LoadResult<sd::LoadedScene> Load(const std::string& text,
                                         const std::vector<sd::SceneSource>& templates = {}) {
        const sd::SceneLoader loader(registry, TestOptions());
        return loader.Load(sd::SceneSource{"scene.json", text}, templates, {});
    }
};

// Shared by two tests, which rely on its order as well as its content. The desk comes before its
// parent "room", "desk-helper" comes before "desk-price-label", and the object without an id or
// name must stay last because both tests reach it through back().
constexpr const char* kDeskScene = R"({
  "about": "Objects listed before their parents, references in every direction.",
  "objects": [
    {"id": "desk", "parent": "room", "tag": "InteractiveArea",
     "transform": {"position": [1, 0, 2], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [
       {"type": "BoxCollider", "id": "desk-trigger", "settings": {"isTrigger": true, "size": [2, 1, 3]}},
       {"type": "BuyArea", "id": "desk-area", "settings": {
         "cost": 75, "costID": "DeskArea", "assistantPosition": "desk-helper",
         "tbRemainingCost": {"moneyCountText": "desk-price"}}}
     ]},
    {"id": "room", "name": "Room"},
    {"id": "desk-helper", "parent": "desk", "active": false},
    {"id": "desk-price-label", "parent": "desk", "components": [
      {"type": "UiText", "id": "desk-price", "enabled": false,
       "settings": {"text": "75$", "colour": [1, 0.5, 0, 1], "alignment": "TopLeft"}}]},
    {"id": "timer", "components": [
      {"type": "UiImage", "id": "bar"},
      {"type": "ProccessModule", "id": "timer-module", "settings": {
        "proccessTimer": "bar", "baseActionIcon": "timer", "actionIcon": "bar",
        "actionsIcons": [{"ActionID": "Wash", "Sprite": "soap"}, {"ActionID": 3}]}}]},
    {"id": "line", "components": [
      {"type": "VisitorQueueModule", "id": "queue",
       "settings": {"visitorPosition": "desk-helper", "queuePositions": ["room", null, "desk"]}}]},
    {"components": [{"type": "Money3DVisual", "settings": {"cost": 10.0, "jumpForce": 2}}]}
  ]
})";

TEST_F(SceneLoaderTest, BuildsTheTreeWithTransformsTagsAndActiveFlags) {
    auto result = Load(kDeskScene);
    ASSERT_TRUE(result.IsOk()) << result.Message();
    const sd::LoadedScene& loaded = result.Value();

    engine::GameObject* room = loaded.Object("room");
    engine::GameObject* desk = loaded.Object("desk");
    engine::GameObject* helper = loaded.Object("desk-helper");
    ASSERT_NE(room, nullptr);
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(room->GetName(), "Room");
    EXPECT_EQ(desk->GetName(), "desk");  // the id when no name is given
    EXPECT_EQ(desk->GetTag(), "InteractiveArea");
    EXPECT_EQ(room->GetTag(), "Untagged");
    // The last object in the text has neither id nor name, so there is no id to fall back on and
    // the plain default name is expected.
    EXPECT_EQ(loaded.GetScene().Objects().back()->GetName(), "GameObject");

    EXPECT_EQ(desk->GetTransform().GetParent(), &room->GetTransform());
    // An assertion rather than an expectation, because GetChild(1) below needs two children. They
    // are expected in the order of the file: the helper first, the price label second.
    ASSERT_EQ(desk->GetTransform().ChildCount(), 2);
    EXPECT_EQ(&desk->GetTransform().GetChild(0), &helper->GetTransform());
    EXPECT_EQ(desk->GetTransform().GetChild(1).GetGameObject().GetName(), "desk-price-label");

    const engine::Transform& t = desk->GetTransform();
    EXPECT_EQ(t.GetLocalPosition(), glm::vec3(1, 0, 2));
    EXPECT_EQ(t.GetLocalScale(), glm::vec3(2, 2, 2));
    // Compares directions by dot product with a tolerance, since a quarter turn leaves small
    // rounding errors in the vector. Facing +X gives 1; a turn the wrong way round would face -X
    // and give -1.
    EXPECT_NEAR(glm::dot(t.Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);  // heading 90
    EXPECT_EQ(room->GetTransform().GetLocalScale(), glm::vec3(1.0f));

    EXPECT_TRUE(desk->ActiveInHierarchy());
    // The helper is switched off by its own flag while its parent stays active, so both its own
    // state and its state in the hierarchy must be false.
    EXPECT_FALSE(helper->ActiveSelf());
    EXPECT_FALSE(helper->ActiveInHierarchy());
    // Here the component is disabled, not its object: "enabled" sits on the UiText entry and is
    // separate from the "active" flag of an object.
    EXPECT_FALSE(loaded.Component<engine::UiText>("desk-price")->IsEnabled());
    EXPECT_TRUE(loaded.Component<engine::BoxCollider>("desk-trigger")->IsActiveAndEnabled());
}

TEST_F(SceneLoaderTest, SettingsTakeTheFileAndDefaultsWhereItIsSilent) {
    auto result = Load(kDeskScene);
    ASSERT_TRUE(result.IsOk()) << result.Message();
    const sd::LoadedScene& loaded = result.Value();

    auto* trigger = loaded.Component<engine::BoxCollider>("desk-trigger");
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // The file sets just isTrigger and size, so kinematic here and center below must still have
    // their defaults.
    EXPECT_FALSE(trigger->kinematic);
    EXPECT_EQ(trigger->size, glm::vec3(2, 1, 3));
    EXPECT_EQ(trigger->center, glm::vec3(0.0f));

    auto* area = loaded.Component<BuyArea>("desk-area");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->cost, 75);
    EXPECT_EQ(area->costID, "DeskArea");
    EXPECT_FLOAT_EQ(area->actionTime, 2.0f);  // BaseActionZone's default
    EXPECT_EQ(area->baseFill, nullptr);
    // The file gives an object's id, but the field is a Transform pointer, so the reference must
    // resolve to that object's transform. The next check does the same for a component id inside a
    // nested settings block.
    EXPECT_EQ(area->assistantPosition, &loaded.Object("desk-helper")->GetTransform());
    EXPECT_EQ(area->tbRemainingCost.moneyCountText, loaded.Component<engine::UiText>("desk-price"));

    auto* label = loaded.Component<engine::UiText>("desk-price");
    EXPECT_EQ(label->text, "75$");
    EXPECT_EQ(label->colour, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(label->alignment, engine::UiText::Alignment::TopLeft);
    EXPECT_FLOAT_EQ(label->fontSize, 36.0f);
    EXPECT_FALSE(label->raycastTarget);  // UiText's own constructor default stands

    auto* timer = loaded.Component<ProccessModule>("timer-module");
    EXPECT_EQ(timer->proccessTimer, loaded.Component<engine::UiImage>("bar"));
    // "timer" is the id of the object that carries this module, so a component may refer to its
    // own object.
    EXPECT_EQ(timer->baseActionIcon, &loaded.Object("timer")->GetTransform());
    ASSERT_EQ(timer->actionsIcons.size(), 2u);
    // The first entry gives the enum value by name and the second by number; both forms must end
    // up as ActionID values. The second entry also has no Sprite, which leaves that string empty.
    EXPECT_EQ(timer->actionsIcons[0].ActionID, ActionID::Wash);
    EXPECT_EQ(timer->actionsIcons[0].Sprite, "soap");
    EXPECT_EQ(timer->actionsIcons[1].ActionID, ActionID::Healing);  // by number
    EXPECT_EQ(timer->actionsIcons[1].Sprite, "");
    EXPECT_FLOAT_EQ(loaded.Component<engine::UiImage>("bar")->fillAmount, 1.0f);

    auto* queue = loaded.Component<VisitorQueueModule>("queue");
    // The null in the middle of the list keeps its slot. Were it dropped, the size would be 2 and
    // "desk" would move from index 2 to index 1.
    ASSERT_EQ(queue->queuePositions.size(), 3u);
    EXPECT_EQ(queue->queuePositions[0], &loaded.Object("room")->GetTransform());
    EXPECT_EQ(queue->queuePositions[1], nullptr);
    EXPECT_EQ(queue->queuePositions[2], &loaded.Object("desk")->GetTransform());
    EXPECT_FLOAT_EQ(queue->dequeueTimeDelta, 0.1f);

    // This object has no id to look up, so it is found as the last one in the scene and its
    // component by type.
    auto* note = loaded.GetScene().Objects().back()->GetComponent<Money3DVisual>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->cost, 10);  // 10.0 is a whole number as written
    EXPECT_FLOAT_EQ(note->jumpForce, 2.0f);
}

TEST_F(SceneLoaderTest, TemplatesAreDormantAndNamedByRootOrInnerId) {
    // Given in the order coin, walker, note, cat, while the names are expected back sorted as cat,
    // coin, note, walker. The order in which templates are passed in therefore does not show in
    // TemplateNames().
    const std::vector<sd::SceneSource> templates = {TestTemplate("coin"), TestTemplate("walker"),
                                                    TestTemplate("note"), TestTemplate("cat")};
    auto result = Load(R"({"objects": [
      {"id": "wallet", "components": [
        {"type": "PlayerMoneyController", "id": "money", "settings": {"moneySpritePrefab": "template:coin"}},
        {"type": "FixOnWordPosition", "id": "pins",
         "settings": {"fixedObjects": [{"fixedObject": "template:walker/hand", "fix": true}]}}]},
      {"id": "effect-holder", "components": [
        {"type": "Animator", "id": "a", "settings": {"controller": "door"}},
        {"type": "AnimalAnimationController", "id": "aa", "settings": {"animator": "a"}},
        {"type": "DogController", "id": "dog", "settings": {
          "animations": "aa", "particlePlace": "effect-holder", "washingParticle": "template:note",
          "healingParticle": "template:walker/walker", "animalType": "Dog"}}]}
    ]})",
                       templates);
    ASSERT_TRUE(result.IsOk()) << result.Message();
    const sd::LoadedScene& loaded = result.Value();

    EXPECT_EQ(loaded.TemplateNames(), (std::vector<std::string>{"cat", "coin", "note", "walker"}));
    engine::GameObject* coin = loaded.Template("coin");
    ASSERT_NE(coin, nullptr);
    // Templates live in a scene of their own, apart from the one that runs; the loop below checks
    // the other side, that no object called "coin" is in the live scene.
    EXPECT_EQ(&coin->GetScene(), &loaded.GetTemplates());
    for (const auto& object : loaded.GetScene().Objects()) {
        EXPECT_NE(object->GetName(), "coin") << "templates stay out of the scene";
    }

    auto* wallet = loaded.Component<PlayerMoneyController>("money");
    // "template:coin" names a whole template, but the field holds a PlayerMoneyVisual pointer, so
    // the component of that type on the template's root is expected.
    EXPECT_EQ(wallet->moneySpritePrefab, coin->GetComponent<PlayerMoneyVisual>());
    auto* pins = loaded.Component<FixOnWordPosition>("pins");
    ASSERT_EQ(pins->fixedObjects.size(), 1u);
    // The part after the slash is an id inside the template: "walker/hand" leads to the transform
    // of the root's first child, not to the root.
    EXPECT_EQ(pins->fixedObjects[0].fixedObject,
              &loaded.Template("walker")->GetTransform().GetChild(0));
    EXPECT_TRUE(pins->fixedObjects[0].fix);

    // Registered as DogController but fetched through its base class, so the lookup by id has to
    // accept a base type of the component.
    auto* dog = loaded.Component<BaseAnimal>("dog");
    EXPECT_EQ(dog->AnimalType(), AnimalType::Dog);
    EXPECT_EQ(dog->washingParticle, loaded.Template("note"));
    // Written as "template:walker/walker", where the inner id is that of the root itself, so it
    // gives the same object as "template:walker" would.
    EXPECT_EQ(dog->healingParticle, loaded.Template("walker"));
    EXPECT_EQ(dog->particlePlace, &loaded.Object("effect-holder")->GetTransform());

    // Templates name each other: the cat's sleep effect is the coin.
    auto* cat = loaded.Template("cat")->GetComponent<CatController>();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->sleepingParticle, coin);
}

TEST_F(SceneLoaderTest, AnInstanceOfATemplatePointsIntoItself) {
    auto result = Load(R"({"objects": []})", {TestTemplate("walker")});
    ASSERT_TRUE(result.IsOk()) << result.Message();
    const sd::LoadedScene& loaded = result.Value();
    engine::GameObject& original = *loaded.Template("walker");

    // Copies the template into the live scene. References between parts of the template must be
    // redirected to the matching parts of the copy, otherwise two copies would drive the same
    // mover.
    engine::GameObject& copy = loaded.GetScene().Instantiate(original);
    auto* move = copy.GetComponent<PathfindingMoveModule>();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->moveController, copy.GetComponent<engine::CharacterMover>());
    EXPECT_EQ(move->rVO_Controller, copy.GetComponent<engine::AvoidanceAgent>());
    EXPECT_EQ(move->seeker, copy.GetComponent<engine::PathRequester>());
    // Together with the equality checks above, this rules out a copy that still shares the
    // template's mover.
    EXPECT_NE(move->moveController, original.GetComponent<engine::CharacterMover>());
    EXPECT_FLOAT_EQ(move->speed, 3.5f);
    EXPECT_FLOAT_EQ(copy.GetComponent<engine::CharacterMover>()->radius, 0.35f);
    // The disabled state of a component has to survive the copying, as do the plain values above
    // and the child with its tag and position below.
    EXPECT_FALSE(copy.GetComponent<engine::NavCut>()->IsEnabled());
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
    EXPECT_EQ(copy.GetTransform().GetChild(0).GetGameObject().GetTag(), "Hand");
    EXPECT_EQ(copy.GetTransform().GetChild(0).GetLocalPosition(), glm::vec3(0.3f, 1.0f, 0.2f));
    // The template lies dormant in its own scene, yet the copy must be active as soon as it is
    // placed in the live one.
    EXPECT_TRUE(copy.ActiveInHierarchy());
}

TEST_F(SceneLoaderTest, AnimatorsGetTheirControllerByNameSharedAcrossTheLoad) {
    auto result = Load(R"({"objects": [
      {"id": "a", "components": [{"type": "Animator", "id": "a1", "settings": {"controller": "door"}}]},
      {"id": "b", "components": [{"type": "Animator", "id": "b1", "settings": {"controller": "door"}}]}
    ]})",
                       {TestTemplate("cat"), TestTemplate("coin")});
    ASSERT_TRUE(result.IsOk()) << result.Message();
    const sd::LoadedScene& loaded = result.Value();
    auto* first = loaded.Component<engine::Animator>("a1");
    auto* second = loaded.Component<engine::Animator>("b1");
    ASSERT_NE(first->controller, nullptr);
    // Compares the controllers themselves, not their content: two animators that name "door" must
    // share one controller, and so must the animator in the cat template below.
    EXPECT_EQ(first->controller, second->controller);
    EXPECT_EQ(first->controller,
              loaded.Template("cat")->GetComponent<engine::Animator>()->controller);
    // Looks for the file name within the source name, so the test does not depend on the folder
    // the assets are in.
    EXPECT_NE(first->controller->SourceName().find("door.json"), std::string::npos);
    // No frame has been run here, so the animator must already report its starting state once the
    // load is done.
    EXPECT_EQ(first->CurrentState(), "closed");
}

TEST_F(SceneLoaderTest, TheFilesOnDiskLoadWithTheirTemplateFolderAndNavigation) {
    const sd::SceneLoader loader(registry, TestOptions());
    const std::filesystem::path file = AssetRoot() / "scenes" / "small.json";
    // Unlike the tests above, no templates are passed in; the ones looked up below have to be
    // found by the loader itself.
    auto result = loader.LoadFile(file, {});
    ASSERT_TRUE(result.IsOk()) << result.Message();
    const sd::LoadedScene& loaded = result.Value();
    EXPECT_EQ(loaded.File(), file.string());

    auto* desk = loaded.Component<MoneyZone>("desk-zone");
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->visitorQueue, loaded.Component<VisitorQueueModule>("pay-queue"));
    EXPECT_EQ(desk->stackPrefab, loaded.Template("stack")->GetComponent<MoneyStackController>());
    EXPECT_EQ(desk->moneyPrefab, loaded.Template("note")->GetComponent<Money3DVisual>());
    EXPECT_EQ(desk->moneyStackPositions.amountCol, 2);
    EXPECT_EQ(desk->moneyStackPositions.area, glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(desk->moneyStackPositions.centerTransform,
              &loaded.Object("desk-stacks")->GetTransform());
    EXPECT_EQ(desk->buyBot, loaded.Component<BuyArea>("bot-area-zone"));
    // The cashier figure stays hidden as the file says, references into it resolved.
    EXPECT_FALSE(loaded.Object("cashier")->ActiveSelf());
    EXPECT_NE(desk->receptionMan, nullptr);

    auto* visitor = loaded.Template("visitor")->GetComponent<VisitorController>();
    ASSERT_EQ(visitor->animalsPrefabs.size(), 1u);
    // A reference from one template to another: it must point at the cat template's own component,
    // fetched here through the BaseAnimal base class.
    EXPECT_EQ(visitor->animalsPrefabs[0], loaded.Template("cat")->GetComponent<BaseAnimal>());

    auto* world = loaded.GetScene().FindModule<engine::NavMeshWorld>();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->IsBuilt());
    EXPECT_EQ(world->GetSettings().tileSize, 32);
    EXPECT_TRUE(world->FindNearestPoint(glm::vec3(5.0f, 0.0f, -5.0f)).IsOk());

    // Checking the same file must agree with loading it: a file that loads reports no problems.
    EXPECT_TRUE(loader.CheckFile(file).empty());
}

TEST_F(SceneLoaderTest, NavigationFromListedShapesAloneAndAMeshThatCannotBeBuilt) {
    // The listed box spans y from -1 to 0 and x and z from -6 to 6, so its top is a floor at
    // height 0. The wall, centred on the origin, is 1 deep and covers z from -0.5 to 0.5.
    auto result = Load(R"({
      "navigation": {"colliders": false,
                     "boxes": [{"center": [0, -0.5, 0], "halfExtents": [6, 0.5, 6]}]},
      "objects": [{"id": "wall", "components": [{"type": "BoxCollider", "settings": {"size": [40, 4, 1]}}]}]
    })");
    ASSERT_TRUE(result.IsOk()) << result.Message();
    engine::NavMeshWorld& world = result.Value().GetScene().GetModule<engine::NavMeshWorld>();
    EXPECT_TRUE(world.IsBuilt());
    // The wall collider is left out: its middle is walkable floor.
    EXPECT_TRUE(world.FindNearestPoint(glm::vec3(0.0f), glm::vec3(0.1f, 0.5f, 0.1f)).IsOk());

    // With no shapes and no objects there is nothing to build a mesh from. That fails the whole
    // load, with the problem reported at the "/navigation" path, and does not yield a scene
    // without navigation.
    auto empty = Load(R"({"navigation": {}, "objects": []})");
    ASSERT_FALSE(empty.IsOk());
    EXPECT_TRUE(HasProblem(empty.Problems(), "/navigation", "could not be built"));
}

// Records what it saw when it was enabled: whether its reference had its target already
// and how much of the scene was active.
class Probe final : public engine::Cloneable<Probe> {
public:
    engine::Transform* target = nullptr;
    // Not owned. It has to be set before OnEnable runs, which uses it without a null check.
    testing_support::Recorder* recorder = nullptr;

    void OnEnable() override {
        recorder->Add(GetGameObject().GetName() + (target ? " sees its target" : " sees nothing"));
    }
};

TEST_F(SceneLoaderTest, NothingIsEnabledBeforeEverythingIsInPlaceNorWhenTheLoadFails) {
    // Declared before the load results, so it outlives the probes that point to it. The
    // constructor function below captures it by reference and so must not run after this test
    // ends.
    testing_support::Recorder recorder;
    registry.Add<Probe>("Probe")
        .Construct(
            [&recorder](engine::GameObject& object, sd::ArgumentReader&) -> Probe& {
                // The recorder is set after AddComponent returns. If adding a component enabled it
                // at once, OnEnable would run with a null recorder, so this relies on the loader
                // holding back activation.
                Probe& probe = object.AddComponent<Probe>();
                probe.recorder = &recorder;
                return probe;
            },
            {})
        .Settings({sd::Field("target", &Probe::target)});

    // A list of objects without its brackets, so it can be put into two documents. "first" points
    // forward to "last", which exists only once the whole list has been created; "hidden" is
    // inactive and must not record anything.
    const std::string probes = R"(
      {"id": "first", "components": [{"type": "Probe", "settings": {"target": "last"}}]},
      {"id": "hidden", "active": false, "components": [{"type": "Probe"}]},
      {"id": "child", "parent": "first", "components": [{"type": "Probe", "settings": {"target": "first"}}]},
      {"id": "last"})";
    // The probes are the same as in the good document; the unknown type "Nope" in the final object
    // alone makes the load fail. The good objects before it must not have been enabled by then.
    auto failed = Load(R"({"objects": [)" + probes + R"(, {"components": [{"type": "Nope"}]}]})");
    ASSERT_FALSE(failed.IsOk());
    EXPECT_TRUE(recorder.lines.empty());

    auto result = Load(R"({"objects": [)" + probes + "]}");
    ASSERT_TRUE(result.IsOk()) << result.Message();
    // The recorder is reused from the failed load, so an exact match also shows that nothing was
    // left over. "hidden" is missing because it is inactive, and the parent "first" comes before
    // its "child".
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"first sees its target", "child sees its target"}));
}

TEST_F(SceneLoaderTest, ALoadedSceneRunsAndGoesDownCleanly) {
    const sd::SceneLoader loader(registry, TestOptions());
    auto result = loader.LoadFile(AssetRoot() / "scenes" / "small.json", {});
    ASSERT_TRUE(result.IsOk()) << result.Message();
    // Moves the scene out of the result into a local declared before the loop. Locals are
    // destroyed in reverse order, so the loop goes first and does not outlive the scene it was
    // given.
    sd::LoadedScene loaded = std::move(result).Value();
    engine::FrameLoop loop(loaded.GetScene(), loaded.GetScene().GetTime());
    for (int i = 0; i < 30; ++i) {
        loop.RunFrame();
    }
    // Spawns from a template after 30 frames, as a running game would, then runs one more frame
    // with the new object present. The scene is torn down when the test returns, so a crash there
    // would also fail it.
    engine::GameObject& visitor = loaded.GetScene().Instantiate(*loaded.Template("visitor"));
    loop.RunFrame();
    EXPECT_TRUE(visitor.ActiveInHierarchy());
}

TEST(SceneLoaderFiles, AFileThatCannotBeReadIsAProblemOfThatFile) {
    const sd::ComponentRegistry registry = ClinicRegistry();
    const sd::SceneLoader loader(registry, TestOptions());
    const std::filesystem::path missing = DataDir() / "no-such-scene.json";
    // CheckFile returns a plain list of problems, so a file that cannot be opened comes back as
    // one entry and not as an empty list, which would mean no problems.
    const std::vector<sd::LoadProblem> problems = loader.CheckFile(missing);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), missing.string() + ": the file cannot be opened");
}

TEST(SceneLoaderFiles, ADryRunFindsWhatALoadWouldWithoutTouchingAStore) {
    const sd::ComponentRegistry registry = ClinicRegistry();
    const sd::SceneLoader loader(registry, TestOptions());
    nlohmann::json document = ReadJson(AssetRoot() / "scenes" / "small.json");
    // Starts from a scene that is known to load and spoils one value, a whole number replaced by
    // text, so exactly one problem is expected.
    ComponentEntry(document, "desk", "MoneyZone")["settings"]["startMoney"] = "three";
    const std::filesystem::path broken =
        std::filesystem::path(::testing::TempDir()) / "scene_loader_broken.json";
    {
        // The inner block closes the stream, which writes out what is still buffered. Without it
        // CheckFile could read an incomplete file.
        std::ofstream out(broken);
        out << document.dump(2);
    }
    const std::vector<sd::LoadProblem> problems = loader.CheckFile(broken);
    ASSERT_EQ(problems.size(), 1u) << Lines(problems);
    // The path to the component is worked out from the document, so adding or moving objects in
    // the scene file does not break the expected text. The message joins the file, the path within
    // it, and what was expected and found.
    EXPECT_EQ(problems[0].ToString(), broken.string() + ": " +
                                          ComponentPath(document, "desk", "MoneyZone") +
                                          "/settings/startMoney: expected a whole number, got "
                                          "\"three\"");
    std::filesystem::remove(broken);
}

}  // namespace
}  // namespace scene_test
