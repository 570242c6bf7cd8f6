/*
 * Loads a nearly complete game from JSON and checks its settings, its references and the rules
 * that tie them together. The fixture reads the small clinic scene from disk, appends the objects
 * written below and collects the templates, all kept as data that a test can patch before Load
 * turns it into text for the loader. One test compares loaded members with the file, and another
 * brings the canvas up and presses its buttons. A table of cases then patches the scene, and a
 * single parameterised test expects exactly the listed problems at paths worked out after the
 * patch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/nav/NavCut.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/people/InventoryController.h"
#include "game/clinic/assistants/AssistantController.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/clinic/assistants/BuyAssistantZone.h"
#include "game/clinic/assistants/BuyButton.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/stations/HealingZone.h"
#include "game/clinic/stations/WashZone.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/CutOutMask.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/screens/LeaderboardScreen.h"
#include "game/flow/screens/SettingWindow.h"
#include "game/flow/screens/ToggleUIController.h"
#include "game/flow/startup/GameManager.h"
#include "game/flow/tutorial/BuyOrStep.h"
#include "game/flow/tutorial/BuyStep.h"
#include "game/flow/tutorial/DirectionPointer.h"
#include "game/flow/tutorial/FillStep.h"
#include "game/flow/tutorial/FinalStep.h"
#include "game/flow/tutorial/PickUpMoney.h"
#include "game/flow/tutorial/ScreenTargetPointer.h"
#include "game/flow/tutorial/TutorialController.h"
#include "game/flow/tutorial/WaitForCompleteStep.h"
#include "game/flow/tutorial/WaitForMoneyCount.h"
#include "game/services/analytics/AdjustEventSender.h"
#include "game/services/analytics/AnalyticsTimerService.h"
#include "game/services/analytics/MultyAnalyticController.h"
#include "game/services/cameras/VirtualCameraController.h"
#include "game/services/messages/ScreenMessageController.h"
#include "tests/game/data/SceneTestSupport.h"

namespace scene_test {
namespace {

using Game::UI::ChooseScreenUI;
using Game::UI::GlobalCanvasController;

// The rest of a clinic on top of the small test clinic: the registry with its stations, the
// player, analytics, the canvas with every panel and button, the cameras, a tutorial with
// every step kind, a hiring zone with its bot template, and the start-up that names them.
constexpr const char* kGameObjects = R"([
  {"id": "game", "components": [
    {"type": "GameManager", "id": "start-up", "settings": {
      "zoneController": "zones", "visitorQueueController": "spawner-component",
      "player": "player-controller", "canvasController": "canvas-root",
      "cameraController": "cameras", "tutorialController": "tutorial",
      "multyAnalyticController": "fan-out", "screenMessageController": "messages",
      "analyticsTimerService": "timer", "adjustEventSender": "adjust"}}]},

  {"id": "registry", "components": [
    {"type": "ZoneController", "id": "zones", "settings": {
      "reception": "reception-zone", "washZone": "wash-zone", "healingZone": "heal-zone",
      "moneyZone": "desk-zone", "buyAssistantZones": ["hire"]}}]},
  {"id": "reception", "components": [
    {"type": "VisitorQueueModule", "id": "reception-line", "settings": {"visitorPosition": "reception-spot"}},
    {"type": "GetAnimalZone", "id": "reception-zone", "settings": {"visitorQueue": "reception-line"}}]},
  {"id": "reception-spot", "parent": "reception"},
  {"id": "wash", "components": [
    {"type": "FillModule", "id": "wash-stock", "settings": {"amountText": "wash-count", "prefsID": "WashStock", "filledType": "Wash"}},
    {"type": "WashZone", "id": "wash-zone", "settings": {"animalPosition": "wash-spot", "fillModule": "wash-stock", "awailableOnStart": true}}]},
  {"id": "wash-spot", "parent": "wash"},
  {"id": "wash-count-label", "parent": "wash", "components": [{"type": "UiText", "id": "wash-count"}]},
  {"id": "heal", "components": [
    {"type": "FillModule", "id": "heal-stock", "settings": {"amountText": "heal-count", "prefsID": "HealStock", "filledType": "Heal"}},
    {"type": "HealingZone", "id": "heal-zone", "settings": {"animalPosition": "heal-spot", "fillModule": "heal-stock", "awailableOnStart": true}}]},
  {"id": "heal-spot", "parent": "heal"},
  {"id": "heal-count-label", "parent": "heal", "components": [{"type": "UiText", "id": "heal-count"}]},

  {"id": "player", "components": [
    {"type": "PlayerTriggers", "id": "player-triggers"},
    {"type": "PlayerController", "id": "player-controller", "settings": {"playerTriggers": "player-triggers", "proccessModule": "player-timer"}}]},
  {"id": "analytics", "components": [
    {"type": "MultyAnalyticController", "id": "fan-out"},
    {"type": "ScreenMessageController", "id": "messages"},
    {"type": "AnalyticsTimerService", "id": "timer"},
    {"type": "AdjustEventSender", "id": "adjust"}]},

  {"id": "cameras-rig", "components": [
    {"type": "CameraBrain", "id": "brain"},
    {"type": "VirtualCameraController", "id": "cameras", "settings": {
      "brain": "brain", "chooseCamera": "choose-cam", "idleCamera": "idle-cam"}}]},
  {"id": "choose-shot", "components": [{"type": "VirtualCamera", "id": "choose-cam"}]},
  {"id": "idle-shot", "components": [{"type": "VirtualCamera", "id": "idle-cam"}]},

  {"id": "canvas", "components": [
    {"type": "UiCanvas", "id": "canvas-scaler"},
    {"type": "GlobalCanvasController", "id": "canvas-root", "settings": {
      "playerMoneyController": "wallet", "transitionAnimation": "transition-clips",
      "chooseScreenUI": "choose", "assistantScreen": "assistants", "baseContent": "content-panel",
      "leaderboardScreen": "leaderboard", "settingWindow": "settings",
      "showScreenButton": "transition-show", "hideScreenButton": "transition-hide"}}]},
  {"id": "content", "parent": "canvas", "components": [{"type": "UiPanel", "id": "content-panel"}]},
  {"id": "wallet-object", "parent": "canvas", "components": [
    {"type": "PlayerMoneyController", "id": "wallet", "settings": {"textMoneyCounter": {"moneyCountText": "wallet-text"}}}]},
  {"id": "wallet-label", "parent": "wallet-object", "components": [{"type": "UiText", "id": "wallet-text"}]},
  {"id": "transition", "parent": "canvas", "components": [
    {"type": "ClipPlayer", "id": "transition-clips", "settings": {"clips": [{"name": "Show", "length": 0.5}, {"name": "Hide", "length": 0.5}]}}]},
  {"id": "transition-show-button", "parent": "canvas", "components": [{"type": "UiButton", "id": "transition-show"}]},
  {"id": "transition-hide-button", "parent": "canvas", "components": [{"type": "UiButton", "id": "transition-hide"}]},

  {"id": "choose-panel", "parent": "canvas", "components": [
    {"type": "ClipPlayer", "id": "choose-clips", "settings": {"clips": [{"name": "Hide", "length": 0.5}]}},
    {"type": "ChooseScreenUI", "id": "choose", "settings": {
      "hideAnimation": "choose-clips", "maleButton": "male-button", "femaleButton": "female-button"}}]},
  {"id": "male", "parent": "choose-panel", "components": [{"type": "UiButton", "id": "male-button"}]},
  {"id": "female", "parent": "choose-panel", "components": [{"type": "UiButton", "id": "female-button"}]},

  {"id": "settings-panel", "parent": "canvas", "components": [
    {"type": "ClipPlayer", "id": "settings-clips", "settings": {"clips": [{"name": "ShowSettings", "length": 0.5}, {"name": "HideSetting", "length": 0.5}]}},
    {"type": "SettingWindow", "id": "settings", "settings": {
      "taptickEnable": "vibration", "showAnimation": "settings-clips",
      "openButton": "settings-open", "closeButton": "settings-close"}}]},
  {"id": "settings-open-button", "parent": "canvas", "components": [{"type": "UiButton", "id": "settings-open"}]},
  {"id": "settings-close-button", "parent": "settings-panel", "components": [{"type": "UiButton", "id": "settings-close"}]},
  {"id": "vibration-switch", "parent": "settings-panel", "components": [
    {"type": "UiToggle", "id": "vibration-toggle", "settings": {"isOn": true}},
    {"type": "ToggleUIController", "id": "vibration", "settings": {
      "handledToggle": "vibration-toggle", "onState": "vibration-on", "offState": "vibration-off"}}]},
  {"id": "vibration-on", "parent": "vibration-switch"},
  {"id": "vibration-off", "parent": "vibration-switch", "active": false},

  {"id": "leaderboard-panel", "parent": "canvas", "components": [
    {"type": "ClipPlayer", "id": "leaderboard-clips", "settings": {"clips": [{"name": "ShowLeaderboard", "length": 0.5}, {"name": "HideLeaderboard", "length": 0.5}]}},
    {"type": "LeaderboardScreen", "id": "leaderboard", "settings": {"showAnimation": "leaderboard-clips", "closeButton": "leaderboard-close"}}]},
  {"id": "leaderboard-close-button", "parent": "leaderboard-panel", "components": [{"type": "UiButton", "id": "leaderboard-close"}]},

  {"id": "hole", "parent": "canvas", "components": [{"type": "UiMask", "id": "hole-mask"}]},
  {"id": "shade", "parent": "hole", "components": [
    {"type": "CutOutMask", "id": "shade-image", "settings": {"mask": "hole-mask", "colour": [0, 0, 0, 0.6], "fillAmount": 0.5}}]},

  {"id": "assistants-panel", "parent": "canvas", "components": [
    {"type": "ClipPlayer", "id": "assistants-clips", "settings": {"clips": [{"name": "Show", "length": 0.3}, {"name": "Hide", "length": 0.3}]}},
    {"type": "AssistantScreen", "id": "assistants", "settings": {
      "paymentButton": "payment-buy", "assistentButton": "assistant-buy", "showAnimation": "assistants-clips",
      "openButton": "assistants-open", "closeButton": "assistants-close"}}]},
  {"id": "assistants-open-button", "parent": "canvas", "components": [{"type": "UiButton", "id": "assistants-open"}]},
  {"id": "assistants-close-button", "parent": "assistants-panel", "components": [{"type": "UiButton", "id": "assistants-close"}]},
  {"id": "payment", "parent": "assistants-panel", "components": [
    {"type": "UiButton", "id": "payment-press"},
    {"type": "BuyButton", "id": "payment-buy", "settings": {
      "notEnoughtMoneyImage": "payment-poor", "actionText": "payment-action", "costText": "payment-cost",
      "actionTb": "payment-action-tb", "costTb": "payment-cost-tb", "costs": [50, 120], "button": "payment-press"}}]},
  {"id": "payment-poor-image", "parent": "payment", "components": [{"type": "UiImage", "id": "payment-poor"}]},
  {"id": "payment-labels", "parent": "payment", "components": [
    {"type": "UiText", "id": "payment-action"}, {"type": "UiText", "id": "payment-cost"},
    {"type": "UiText", "id": "payment-action-tb"}, {"type": "UiText", "id": "payment-cost-tb"}]},
  {"id": "assistant", "parent": "assistants-panel", "components": [
    {"type": "UiButton", "id": "assistant-press"},
    {"type": "BuyButton", "id": "assistant-buy", "settings": {"costs": [60], "button": "assistant-press"}}]},

  {"id": "screen-pointer-object", "parent": "canvas", "components": [
    {"type": "ScreenTargetPointer", "id": "screen-pointer", "settings": {
      "pointer": "pointer-marker", "direction": "pointer-arrow", "interfaceScale": 80,
      "directionCenter": "pointer-centre", "dirRadius": 150, "targetSummary": "pointer-caption",
      "summaryBackground": "pointer-caption-bg", "scaler": "canvas-scaler", "testTarget": "marker"}}]},
  {"id": "pointer-parts", "parent": "screen-pointer-object", "components": [
    {"type": "UiImage", "id": "pointer-marker"}, {"type": "UiImage", "id": "pointer-arrow"},
    {"type": "UiPanel", "id": "pointer-centre"}, {"type": "UiText", "id": "pointer-caption"},
    {"type": "UiImage", "id": "pointer-caption-bg"}]},

  {"id": "arrow", "components": [{"type": "DirectionPointer", "id": "arrow-pointer", "settings": {"visual": "arrow-model"}}]},
  {"id": "arrow-model", "parent": "arrow"},
  {"id": "marker", "active": false},
  {"id": "wall"},
  {"id": "door", "active": false},
  {"id": "tutorial-root", "components": [
    {"type": "TutorialController", "id": "tutorial", "settings": {
      "tutorialSteps": ["step-money", "step-buy", "step-or", "step-fill", "step-pay", "step-collect"],
      "finalStep": "step-final", "pointer": "arrow-pointer", "screenPointer": "screen-pointer"}}]},
  {"id": "steps", "parent": "tutorial-root", "components": [
    {"type": "WaitForMoneyCount", "id": "step-money", "settings": {
      "stepName": "earn", "activateDelay": 1.5, "pointer": "marker",
      "disabledOnBeginObjects": ["wall"], "enabledOnBeginObjects": ["door"],
      "disabledOnCompleteObjects": ["door"], "enabledOnCompleteObjects": ["wall", "marker"],
      "queueSpawn": ["Cat", "Cat"], "awailableCare": "Washing", "requireMoneyCount": 40}},
    {"type": "BuyStep", "id": "step-buy", "settings": {"stepName": "buy bot", "buyZone": "bot-area-zone", "queueSpawn": ["Cat"]}},
    {"type": "BuyOrStep", "id": "step-or", "settings": {"buyZones": ["bot-area-zone", "hire-area"], "awailableCare": 2}},
    {"type": "FillStep", "id": "step-fill", "settings": {"actionZone": "wash-zone"}},
    {"type": "WaitForCompleteStep", "id": "step-pay", "settings": {"actionZone": "desk-zone"}},
    {"type": "PickUpMoney", "id": "step-collect", "settings": {"moneyZone": "desk-zone"}},
    {"type": "FinalStep", "id": "step-final", "settings": {"stepName": "free play", "queueSpawn": ["Cat"], "awailableCare": "All"}}]},

  {"id": "hire-place", "components": [
    {"type": "BoxCollider", "settings": {"isTrigger": true}},
    {"type": "BuyArea", "id": "hire-area", "settings": {"cost": 100, "costID": "CatHelperArea"}},
    {"type": "BuyAssistantZone", "id": "hire", "settings": {
      "servedTypes": ["Cat", "Dog"], "buyArea": "hire-area", "costs": [0, 150, 300], "isMale": false,
      "startLevel": 1, "assistantName": "CatHelperLevel", "assistantPrefab": "template:assistant",
      "baseAssistant": "hire-spot"}}]},
  {"id": "hire-spot", "parent": "hire-place"},
  {"id": "player-timer-panel", "parent": "player", "components": [
    {"type": "ProccessModule", "id": "player-timer", "settings": {
      "proccessTimer": "player-timer-bar", "baseActionIcon": "player-timer-icons", "actionIcon": "player-timer-icon"}}]},
  {"id": "player-timer-bar-object", "parent": "player-timer-panel", "components": [{"type": "UiImage", "id": "player-timer-bar"}]},
  {"id": "player-timer-icons", "parent": "player-timer-panel"},
  {"id": "player-timer-icon-object", "parent": "player-timer-icons", "components": [{"type": "UiImage", "id": "player-timer-icon"}]}
])";

// The assistant bot as its template lays it out.
constexpr const char* kAssistantTemplate = R"({"objects": [
  {"id": "assistant", "components": [
    {"type": "CharacterMover", "id": "mover"},
    {"type": "AvoidanceAgent", "id": "agent"},
    {"type": "PathRequester", "id": "seeker"},
    {"type": "NavCut", "id": "cut"},
    {"type": "PathfindingMoveModule", "id": "move",
     "settings": {"moveController": "mover", "rVO_Controller": "agent", "seeker": "seeker"}},
    {"type": "AssistantController", "settings": {
      "moveModule": "move", "botSpeed": [2.5, 3, 3.5], "botActionSpeed": [1, 0.8, 0.6], "navMeshCut": "cut"}}]}
]})";

// Public throughout: the fault table patches the scene from outside.
class GameTypes : public ::testing::Test {
public:
    // Shared by the loaders made in the constructor and in Load; a component type has to be
    // registered here before a scene can name it.
    sd::ComponentRegistry registry = ClinicRegistry();
    // Read again for every test, because GoogleTest builds a new fixture each time. A patch made
    // by one case therefore cannot leak into the next.
    nlohmann::json scene = ReadJson(AssetRoot() / "scenes" / "small.json");
    // The assistant's template must stay the last entry, since PatchAssistant reaches it through
    // back().
    std::vector<sd::SceneSource> templates;

    GameTypes() {
        // The parsed array lives until the loop ends and nobody else uses it, so its objects can
        // be moved into the scene. They land behind the objects of small.json, which shifts their
        // indexes by however many that file holds; tests look paths up instead of writing the
        // numbers out.
        for (nlohmann::json& object : nlohmann::json::parse(kGameObjects)) {
            scene["objects"].push_back(std::move(object));
        }
        const sd::SceneLoader loader(registry, TestOptions());
        std::vector<sd::LoadProblem> problems;
        // Unreadable templates are reported through the list instead of stopping the call, so the
        // list has to be checked afterwards.
        templates = loader.ReadTemplateFolder(problems);
        // A fatal ASSERT cannot be used in a constructor, so this records the failure and carries
        // on.
        EXPECT_TRUE(problems.empty()) << Lines(problems);
        // The name given here is what the scene's "template:assistant" refers to. The scene also
        // has an object with the id "assistant", the panel's hire button, and the prefix keeps the
        // two apart.
        templates.push_back(sd::SceneSource{"assistant", kAssistantTemplate});
    }

    // Returns a reference into the scene, so writing to it changes what the next Load sees.
    // AddObject may move the objects when the array grows, so take a new reference after calling
    // it. The non-const [] creates a null "settings" when the entry has none.
    nlohmann::json& Settings(std::string_view objectId, std::string_view type) {
        return ComponentEntry(scene, objectId, type)["settings"];
    }
    // The object and component indexes are looked up, and the setting is appended as plain text,
    // so it may carry a list index of its own. For "steps", "BuyStep" and "queueSpawn/1", the path
    // ends in /components/1/settings/queueSpawn/1.
    std::string SettingPath(std::string_view objectId, std::string_view type,
                            std::string_view setting) {
        return ComponentPath(scene, objectId, type) + "/settings/" + std::string(setting);
    }
    void AddObject(nlohmann::json object) { scene["objects"].push_back(std::move(object)); }
    // Templates are held as text, unlike the scene, so a change means parsing the last one,
    // patching it and writing it back.
    void PatchAssistant(const std::function<void(nlohmann::json& settings)>& patch) {
        nlohmann::json document = nlohmann::json::parse(templates.back().text);
        // Index 5 is the AssistantController, behind the mover, agent, seeker, cut and move
        // module. BotSetting uses the same number, so a component inserted before it in the
        // template has to be counted in both places.
        patch(document["objects"][0]["components"][5]["settings"]);
        // Without this the patch would touch only the local copy and the loader would still read
        // the old text.
        templates.back().text = document.dump();
    }

    // Writes the scene out anew on each call, so patches made before it count and later ones do
    // not reach a result already loaded.
    sd::LoadResult<sd::LoadedScene> Load() {
        const sd::SceneLoader loader(registry, TestOptions());
        return loader.Load(sd::SceneSource{"game.json", scene.dump()}, templates, {});
    }
    // A load that succeeds gives an empty list, so a case whose patch goes unnoticed fails on its
    // expected entries and on the count, instead of on reading problems from a good result.
    std::vector<sd::LoadProblem> Problems() {
        auto result = Load();
        return result.IsOk() ? std::vector<sd::LoadProblem>{} : result.Problems();
    }
};

// Looks a component up by id and type for the tests below. The reference is not const even though
// the loaded scene is, which lets the button test press and start things through it.
template <class T>
T& Get(const sd::LoadedScene& loaded, std::string_view id) {
    T* component = loaded.Component<T>(id);
    // The id goes into the failure text, since the line alone would not tell which of the many
    // lookups went wrong. A fatal ASSERT is not possible in a function that returns a value.
    EXPECT_NE(component, nullptr) << id;
    return *component;
}

// Goes through the settings written in the scene text and compares the members they fill, mostly
// by identity: a reference must point at the very object that carries the id, not merely at
// something of the right type.
TEST_F(GameTypes, TheWholeGameLoadsWithEverySettingAndReferenceInPlace) {
    auto result = Load();
    ASSERT_TRUE(result.IsOk()) << result.Message();
    const sd::LoadedScene& loaded = result.Value();
    const auto object = [&](std::string_view id) { return loaded.Object(id); };
    // Some members hold a Transform and others a GameObject, though the file names both by object
    // id; separate lookups keep the comparisons typed.
    const auto transform = [&](std::string_view id) { return &loaded.Object(id)->GetTransform(); };
    // Looks up by id without a type. A typed member converts to the base pointer in the
    // comparison, so the checks need not repeat each component's class.
    const auto component = [&](std::string_view id) { return loaded.Component(id); };

    const auto& start = Get<GameManager>(loaded, "start-up");
    EXPECT_EQ(start.zoneController, component("zones"));
    // This id is not among the objects written above, so it comes from small.json. The start-up
    // therefore ties both halves of the scene together.
    EXPECT_EQ(start.visitorQueueController, component("spawner-component"));
    EXPECT_EQ(start.player, component("player-controller"));
    EXPECT_EQ(start.canvasController, component("canvas-root"));
    EXPECT_EQ(start.cameraController, component("cameras"));
    EXPECT_EQ(start.tutorialController, component("tutorial"));
    EXPECT_EQ(start.multyAnalyticController, component("fan-out"));
    EXPECT_EQ(start.screenMessageController, component("messages"));
    EXPECT_EQ(start.analyticsTimerService, component("timer"));
    EXPECT_EQ(start.adjustEventSender, component("adjust"));

    const auto& tutorial = Get<TutorialController>(loaded, "tutorial");
    // The steps are of different classes, so they are looked up through their common base to build
    // one comparable vector. Comparing whole vectors also checks the order, which is that of the
    // file.
    EXPECT_EQ(tutorial.tutorialSteps,
              (std::vector<BaseTutorialStep*>{loaded.Component<BaseTutorialStep>("step-money"),
                                              loaded.Component<BaseTutorialStep>("step-buy"),
                                              loaded.Component<BaseTutorialStep>("step-or"),
                                              loaded.Component<BaseTutorialStep>("step-fill"),
                                              loaded.Component<BaseTutorialStep>("step-pay"),
                                              loaded.Component<BaseTutorialStep>("step-collect")}));
    EXPECT_EQ(tutorial.finalStep, component("step-final"));
    EXPECT_EQ(tutorial.pointer, component("arrow-pointer"));
    EXPECT_EQ(tutorial.screenPointer, component("screen-pointer"));

    const auto& money = Get<WaitForMoneyCount>(loaded, "step-money");
    EXPECT_EQ(money.stepName, "earn");
    EXPECT_FLOAT_EQ(money.activateDelay, 1.5f);
    // The marker is set inactive in the file and is still found, so references do not depend on an
    // object being active.
    EXPECT_EQ(money.pointer, transform("marker"));
    EXPECT_EQ(money.disabledOnBeginObjects, std::vector<engine::GameObject*>{object("wall")});
    EXPECT_EQ(money.enabledOnBeginObjects, std::vector<engine::GameObject*>{object("door")});
    EXPECT_EQ(money.disabledOnCompleteObjects, std::vector<engine::GameObject*>{object("door")});
    EXPECT_EQ(money.enabledOnCompleteObjects,
              (std::vector<engine::GameObject*>{object("wall"), object("marker")}));
    // Two cats in the file stay two entries: the list may repeat a kind and is not reduced to a
    // set.
    EXPECT_EQ(money.queueSpawn, (std::vector<QueueSpawn>{QueueSpawn::Cat, QueueSpawn::Cat}));
    // Given by name here, while step-or writes the number 2 for the same setting; the two together
    // show that an enum can be written either way.
    EXPECT_EQ(money.awailableCare, CareId::Washing);
    EXPECT_EQ(money.requireMoneyCount, 40);
    const auto& buy = Get<BuyStep>(loaded, "step-buy");
    EXPECT_EQ(buy.stepName, "buy bot");
    EXPECT_EQ(buy.buyZone, component("bot-area-zone"));
    EXPECT_EQ(buy.awailableCare, CareId::All) << "the step's own default where the file is silent";
    const auto& anyOf = Get<BuyOrStep>(loaded, "step-or");
    // One area comes from small.json and the other from the hiring place appended here, so a
    // single list can refer to both.
    EXPECT_EQ(anyOf.buyZones, (std::vector<BuyArea*>{loaded.Component<BuyArea>("bot-area-zone"),
                                                     loaded.Component<BuyArea>("hire-area")}));
    // The file says 2, and it must arrive as this enumerator.
    EXPECT_EQ(anyOf.awailableCare, CareId::Healing);
    EXPECT_EQ(Get<FillStep>(loaded, "step-fill").actionZone, component("wash-zone"));
    // The money desk serves this step and the next, so two steps may share one zone; FillStep
    // alone is stricter, as a case in the table shows.
    EXPECT_EQ(Get<WaitForCompleteStep>(loaded, "step-pay").actionZone, component("desk-zone"));
    EXPECT_EQ(Get<PickUpMoney>(loaded, "step-collect").moneyZone, component("desk-zone"));
    const auto& final = Get<FinalStep>(loaded, "step-final");
    EXPECT_EQ(final.stepName, "free play");
    EXPECT_EQ(final.queueSpawn, std::vector<QueueSpawn>{QueueSpawn::Cat});

    EXPECT_EQ(Get<DirectionPointer>(loaded, "arrow-pointer").visual, transform("arrow-model"));
    const auto& screenPointer = Get<ScreenTargetPointer>(loaded, "screen-pointer");
    EXPECT_EQ(screenPointer.pointer, component("pointer-marker"));
    EXPECT_EQ(screenPointer.direction, component("pointer-arrow"));
    EXPECT_FLOAT_EQ(screenPointer.interfaceScale, 80.0f);
    EXPECT_EQ(screenPointer.directionCenter, component("pointer-centre"));
    EXPECT_FLOAT_EQ(screenPointer.dirRadius, 150.0f);
    EXPECT_EQ(screenPointer.targetSummary, component("pointer-caption"));
    EXPECT_EQ(screenPointer.summaryBackground, component("pointer-caption-bg"));
    // This points at the UiCanvas, which sits on the same object as the GlobalCanvasController
    // under another id. Component ids, not object ids, tell the two apart.
    EXPECT_EQ(screenPointer.scaler, component("canvas-scaler"));
    EXPECT_EQ(screenPointer.testTarget, transform("marker"));

    const auto& canvas = Get<GlobalCanvasController>(loaded, "canvas-root");
    EXPECT_EQ(canvas.playerMoneyController, component("wallet"));
    EXPECT_EQ(canvas.transitionAnimation, component("transition-clips"));
    EXPECT_EQ(canvas.chooseScreenUI, component("choose"));
    EXPECT_EQ(canvas.assistantScreen, component("assistants"));
    EXPECT_EQ(canvas.baseContent, component("content-panel"));
    EXPECT_EQ(canvas.leaderboardScreen, component("leaderboard"));
    EXPECT_EQ(canvas.settingWindow, component("settings"));
    EXPECT_EQ(canvas.showScreenButton, component("transition-show"));
    EXPECT_EQ(canvas.hideScreenButton, component("transition-hide"));
    const auto& choose = Get<ChooseScreenUI>(loaded, "choose");
    EXPECT_EQ(choose.hideAnimation, component("choose-clips"));
    EXPECT_EQ(choose.maleButton, component("male-button"));
    EXPECT_EQ(choose.femaleButton, component("female-button"));
    const auto& settings = Get<Game::UI::SettingWindow>(loaded, "settings");
    EXPECT_EQ(settings.taptickEnable, component("vibration"));
    EXPECT_EQ(settings.showAnimation, component("settings-clips"));
    EXPECT_EQ(settings.openButton, component("settings-open"));
    EXPECT_EQ(settings.closeButton, component("settings-close"));
    const auto& vibration = Get<Korvan::UI::ToggleUIController>(loaded, "vibration");
    EXPECT_EQ(vibration.handledToggle, component("vibration-toggle"));
    EXPECT_EQ(vibration.onState, object("vibration-on"));
    // The file has this object inactive, yet the reference must still be filled, or the switch
    // would have nothing to show for its off state.
    EXPECT_EQ(vibration.offState, object("vibration-off"));
    const auto& leaderboard = Get<Game::UI::LeaderboardScreen>(loaded, "leaderboard");
    EXPECT_EQ(leaderboard.showAnimation, component("leaderboard-clips"));
    EXPECT_EQ(leaderboard.closeButton, component("leaderboard-close"));
    const auto& shade = Get<Korvan::UI::CutOutMask>(loaded, "shade-image");
    EXPECT_EQ(shade.mask, component("hole-mask"));
    EXPECT_EQ(shade.colour, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f)) << "an image's own settings";
    // fillAmount and colour are set next to the mask in one settings object, so CutOutMask has to
    // accept the image's settings along with its own.
    EXPECT_FLOAT_EQ(shade.fillAmount, 0.5f);

    const auto& cameras = Get<VirtualCameraController>(loaded, "cameras");
    EXPECT_EQ(cameras.brain, component("brain"));
    EXPECT_EQ(cameras.chooseCamera, component("choose-cam"));
    EXPECT_EQ(cameras.idleCamera, component("idle-cam"));

    const auto& screen = Get<AssistantScreen>(loaded, "assistants");
    EXPECT_EQ(screen.paymentButton, component("payment-buy"));
    EXPECT_EQ(screen.assistentButton, component("assistant-buy"));
    EXPECT_EQ(screen.showAnimation, component("assistants-clips"));
    EXPECT_EQ(screen.openButton, component("assistants-open"));
    EXPECT_EQ(screen.closeButton, component("assistants-close"));
    const auto& payment = Get<BuyButton>(loaded, "payment-buy");
    EXPECT_EQ(payment.notEnoughtMoneyImage, component("payment-poor"));
    EXPECT_EQ(payment.actionText, component("payment-action"));
    EXPECT_EQ(payment.costText, component("payment-cost"));
    EXPECT_EQ(payment.actionTb, component("payment-action-tb"));
    EXPECT_EQ(payment.costTb, component("payment-cost-tb"));
    // The order counts as well as the values, since the comparison covers the whole vector.
    EXPECT_EQ(payment.costs, (std::vector<int>{50, 120}));
    EXPECT_EQ(payment.button, component("payment-press"));

    const auto& hire = Get<BuyAssistantZone>(loaded, "hire");
    EXPECT_EQ(hire.servedTypes, (std::vector<AnimalType>{AnimalType::Cat, AnimalType::Dog}));
    EXPECT_EQ(hire.buyArea, component("hire-area"));
    // The leading zero is a price like the others and must be kept, not dropped as an empty entry.
    EXPECT_EQ(hire.costs, (std::vector<int>{0, 150, 300}));
    EXPECT_FALSE(hire.isMale);
    EXPECT_EQ(hire.startLevel, 1);
    EXPECT_EQ(hire.assistantName, "CatHelperLevel");
    EXPECT_EQ(hire.baseAssistant, transform("hire-spot"));
    // Fatal, because the next lines dereference the pointer.
    ASSERT_NE(hire.assistantPrefab, nullptr);
    const AssistantController& bot = *hire.assistantPrefab;
    // The hiring zone holds the AssistantController on the template object itself and not on a
    // copy placed in the scene, so changing it through this pointer would change the template.
    EXPECT_EQ(&bot.GetGameObject(), loaded.Template("assistant"));
    // The template names its parts by ids of its own, such as "move". This checks that such an id
    // resolves to the module on the same object, by finding that module a second way.
    EXPECT_EQ(bot.moveModule,
              bot.GetGameObject().GetComponent<Game::People::Module::PathfindingMoveModule>());
    EXPECT_EQ(bot.navMeshCut, bot.GetGameObject().GetComponent<engine::NavCut>());
    // The three speeds and the three action times are lists by level; both are compared whole, so
    // a lost or reordered entry shows.
    EXPECT_EQ(bot.botSpeed, (std::vector<float>{2.5f, 3.0f, 3.5f}));
    EXPECT_EQ(bot.botActionSpeed, (std::vector<float>{1.0f, 0.8f, 0.6f}));
    // The list stores the zone through an interface, so the expected pointer is converted in the
    // same way when the vector is built.
    EXPECT_EQ(Get<ZoneController>(loaded, "zones").buyAssistantZones,
              std::vector<IRegistryInitZone*>{loaded.Component<BuyAssistantZone>("hire")});
}

// The canvas model's buttons reach their operations from the file's settings alone: the
// root brings its panels up and each binds what the file set on it.
TEST_F(GameTypes, EveryButtonOfTheFileReachesItsOperationOnceTheCanvasIsUp) {
    auto result = Load();
    ASSERT_TRUE(result.IsOk()) << result.Message();
    const sd::LoadedScene& loaded = result.Value();
    auto& canvas = Get<GlobalCanvasController>(loaded, "canvas-root");
    std::vector<bool> picks;
    // Subscribed before Init so that a choice raised at any later point is recorded. The lambda
    // holds picks by reference, so picks must outlive the presses below.
    canvas.OnChoosedAvatar.Subscribe([&picks](bool isMale) { picks.push_back(isMale); });
    // Has to come before the first press, because the buttons get their operations only while the
    // canvas is brought up.
    canvas.Init(true);

    // A button, the player it should start and the clip expected there. The player's id is needed
    // because clip names repeat: both the transition and the assistants panel have a "Show" and a
    // "Hide".
    struct Case {
        const char* button;
        const char* clips;
        const char* clip;
    };
    // The presses share one loaded scene and run in this order, so each opening button comes
    // before its closing one. On transition-clips, for example, the current clip has to go from
    // "Show" to "Hide", which a button bound to the wrong operation would not manage.
    for (const Case& c : {Case{"transition-show", "transition-clips", "Show"},
                          Case{"transition-hide", "transition-clips", "Hide"},
                          Case{"settings-open", "settings-clips", "ShowSettings"},
                          Case{"settings-close", "settings-clips", "HideSetting"},
                          Case{"leaderboard-close", "leaderboard-clips", "HideLeaderboard"},
                          Case{"assistants-open", "assistants-clips", "Show"},
                          Case{"assistants-close", "assistants-clips", "Hide"}}) {
        // Adds the button's id to a failure, as all rounds of the loop fail on the same line.
        SCOPED_TRACE(c.button);
        // Fatal, since without an accepted press the clip check after it would say nothing about
        // the binding.
        ASSERT_TRUE(Get<engine::UiButton>(loaded, c.button).Press());
        EXPECT_EQ(Get<engine::ClipPlayer>(loaded, c.clips).CurrentClip(), c.clip);
    }
    // The switch shows what is stored: with no haptics controller in this scene, off.
    ASSERT_TRUE(Get<engine::UiToggle>(loaded, "vibration-toggle").Press());
    // The file starts this toggle with isOn true, so an off state here did not come from the file.
    EXPECT_FALSE(Get<engine::UiToggle>(loaded, "vibration-toggle").IsOn());
    EXPECT_FALSE(loaded.Object("vibration-on")->ActiveSelf());
    // The file sets this object inactive, so finding it active shows that it was switched by the
    // controller and not just left as loaded.
    EXPECT_TRUE(loaded.Object("vibration-off")->ActiveSelf());

    ASSERT_TRUE(Get<engine::UiButton>(loaded, "female-button").Press());
    // The female button must report false. Comparing the whole vector also proves that the choice
    // was raised once only and that none of the presses before it raised one.
    EXPECT_EQ(picks, std::vector<bool>{false});
    EXPECT_TRUE(Get<engine::ClipPlayer>(loaded, "choose-clips").IsPlaying("Hide"));
}

// Where a problem is expected: a path worked out on the scene being checked.
using PathOf = std::function<std::string(GameTypes&)>;

// Returns a function instead of a path because the case table is built before any fixture exists.
// The path is worked out later on the patched scene, where an object such as "stray" can first be
// found. Capturing by value lets the function outlive this call; the ids are string literals, so
// keeping their pointers is enough.
PathOf At(const char* objectId, const char* type, std::string setting) {
    return [=](GameTypes& t) { return t.SettingPath(objectId, type, setting); };
}
// The component as a whole, or its settings object (where a missing setting is told).
PathOf Entry(const char* objectId, const char* type) {
    return [=](GameTypes& t) { return ComponentPath(t.scene, objectId, type); };
}
// A setting that is absent has no place of its own in the file, so its problem is told at the
// settings object around it.
PathOf SettingsOf(const char* objectId, const char* type) {
    return [=](GameTypes& t) { return ComponentPath(t.scene, objectId, type) + "/settings"; };
}
// A setting of the bot in its template file.
PathOf BotSetting(const std::string& setting) {
    // Ignores the fixture: a problem in a template is told relative to that template's own text,
    // where the bot is object 0 and the controller component 5. The length of the scene does not
    // matter here.
    return [=](GameTypes&) { return "/objects/0/components/5/settings/" + setting; };
}

// One row of the table: a change to a scene that loads without problems, and the complete list of
// problems it must lead to. Follow-on problems belong in the list too, because the test compares
// the count.
struct CheckCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<void(GameTypes&)> patch;
    std::vector<std::pair<PathOf, const char*>> expected;  // where, and a part of the text
};

// Joins the scene fixture with the parameter. GameTypes already derives from Test, so only the
// parameter interface is added.
class GameChecks : public GameTypes, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(GameChecks, EachFaultIsReportedAtTheSettingToMend) {
    const CheckCase& c = GetParam();
    // Must run before Problems, which loads the scene as it stands, and before the expected paths
    // are worked out.
    c.patch(*this);
    const std::vector<sd::LoadProblem> problems = Problems();
    for (const auto& [path, text] : c.expected) {
        // Paths are compared in full but texts only in part, so the wording around the quoted
        // words may change without touching the table.
        EXPECT_TRUE(HasProblem(problems, path(*this), text));
    }
    // With every expected problem found, an equal count rules out further ones. The whole list is
    // printed on failure, which shows what an added rule reports on the older cases.
    EXPECT_EQ(problems.size(), c.expected.size()) << Lines(problems);
}

// The live list inside the scene, so assigning to an entry or appending changes what is loaded. It
// starts with six steps: money, buy, or, fill, pay and collect, at indexes 0 to 5.
nlohmann::json& Steps(GameTypes& t) {
    return t.Settings("tutorial-root", "TutorialController")["tutorialSteps"];
}

// Expected paths follow from the six listed steps. StepTwice writes step-money over index 3, which
// held step-fill, so the repeat is told at index 3 and FillStep is left unlisted: two problems
// from one edit. FinalStepInTheList appends a seventh entry, hence index 6; step-final stays the
// tutorial's finalStep as well, so nothing is unlisted and one problem remains.
INSTANTIATE_TEST_SUITE_P(
    Faults, GameChecks,
    ::testing::Values(
        // A step left out of the list is reported as one no tutorial runs, too.
        CheckCase{"NullStep",
                  [](GameTypes& fixture) { Steps(fixture)[1] = nullptr; },
                  {{At("tutorial-root", "TutorialController", "tutorialSteps/1"),
                    "a step of the list cannot be null"},
                   {Entry("steps", "BuyStep"), "no tutorial lists this step"}}},
        CheckCase{"StepTwice",
                  [](GameTypes& fixture) { Steps(fixture)[3] = "step-money"; },
                  {{At("tutorial-root", "TutorialController", "tutorialSteps/3"),
                    "the step is listed already at "},
                   {Entry("steps", "FillStep"), "no tutorial lists this step"}}},
        CheckCase{"FinalStepInTheList",
                  [](GameTypes& fixture) { Steps(fixture).push_back("step-final"); },
                  {{At("tutorial-root", "TutorialController", "tutorialSteps/6"),
                    "the final step runs once the list is done"}}},
        CheckCase{"FinalStepWithoutPets",
                  [](GameTypes& fixture) {
                      // An explicit empty list is needed to reach this rule, as a default-made
                      // JSON value would be null and not a list.
                      fixture.Settings("steps", "FinalStep")["queueSpawn"] =
                          nlohmann::json::array();
                  },
                  {{At("steps", "FinalStep", "queueSpawn"), "the final step offers no pet kind"}}},
        CheckCase{"AStepOfNoTutorial",
                  [](GameTypes& fixture) {
                      // In nlohmann's brace form, a list made up only of pairs that start with a
                      // string becomes an object. The extra braces around the component keep
                      // "components" an array with one object in it. The stray step is set up like
                      // a real one but stands in no list.
                      fixture.AddObject({{"id", "stray"},
                                         {"components",
                                          {{{"type", "WaitForMoneyCount"},
                                            {"settings", {{"requireMoneyCount", 5}}}}}}});
                  },
                  {{Entry("stray", "WaitForMoneyCount"), "no tutorial lists this step"}}},
        CheckCase{"FillStepOnAZoneWithoutSupplies",
                  [](GameTypes& fixture) {
                      // WaitForCompleteStep and PickUpMoney name the same desk-zone in the
                      // unpatched scene without a complaint, so the rule belongs to FillStep
                      // alone. The wash-zone it replaces has a fillModule.
                      fixture.Settings("steps", "FillStep")["actionZone"] = "desk-zone";
                  },
                  {{At("steps", "FillStep", "actionZone"), "the zone keeps no supplies"}}},
        CheckCase{"BuyOrStepWithoutAreas",
                  [](GameTypes& fixture) {
                      // The step itself remains in the tutorial's list, so only its empty buyZones
                      // is told.
                      fixture.Settings("steps", "BuyOrStep")["buyZones"] = nlohmann::json::array();
                  },
                  {{At("steps", "BuyOrStep", "buyZones"), "lists no purchase area"}}},
        // The pet-template check sees the step kinds, the final step among them.
        CheckCase{"AStepSpawnsAPetNoTemplateHas",
                  [](GameTypes& fixture) {
                      // Only index 1 is expected: Cat has a template that brings it and Pig has
                      // none, so the problem names the single entry and not the list.
                      fixture.Settings("steps", "BuyStep")["queueSpawn"] = {"Cat", "Pig"};
                      // The hiring zone names Dog in its servedTypes and the unpatched scene
                      // loads, so it is spawning a dog that needs a template, not serving one.
                      fixture.Settings("steps", "FinalStep")["queueSpawn"] = {"Dog"};
                  },
                  {{At("steps", "BuyStep", "queueSpawn/1"), "bring no Pig"},
                   {At("steps", "FinalStep", "queueSpawn/0"), "bring no Dog"}}},
        CheckCase{"BotLevelArrays",
                  [](GameTypes& fixture) {
                      fixture.PatchAssistant([](nlohmann::json& bot) {
                          // With no entry to point at, the problem is told at the list as a whole.
                          bot["botSpeed"] = nlohmann::json::array();
                          // Here the first value is fine and the second is not, so the path goes
                          // down to index 1. The two lists now differ in length, and that adds no
                          // third problem.
                          bot["botActionSpeed"] = {1, -0.5};
                      });
                  },
                  {{BotSetting("botSpeed"), "needs an entry for at least one level"},
                   {BotSetting("botActionSpeed/1"), "cannot be negative"}}},
        CheckCase{"ALevelKeyOfTheGame",
                  [](GameTypes& fixture) {
                      // The name doubles as the key under which the bot's level is stored, so it
                      // may not collide with a key the game already keeps for itself.
                      fixture.Settings("hire-place", "BuyAssistantZone")["assistantName"] =
                          "MoneyCount";
                  },
                  {{At("hire-place", "BuyAssistantZone", "assistantName"),
                    "\"MoneyCount\" is one of the game's own stored keys"}}},
        CheckCase{"ALevelKeyOfAStock",
                  [](GameTypes& fixture) {
                      // WashStock is the prefsID of the wash station's FillModule. Keys of
                      // different component types are thus checked against each other, and the
                      // problem is told at the hiring zone, which stands later in the scene.
                      fixture.Settings("hire-place", "BuyAssistantZone")["assistantName"] =
                          "WashStock";
                  },
                  {{At("hire-place", "BuyAssistantZone", "assistantName"),
                    "\"WashStock\" is already used at "}}},
        CheckCase{"AnEmptyLevelKey",
                  [](GameTypes& fixture) {
                      // An empty string is present in the file, so it passes as a setting and has
                      // to be caught by a rule about its content.
                      fixture.Settings("hire-place", "BuyAssistantZone")["assistantName"] = "";
                  },
                  {{At("hire-place", "BuyAssistantZone", "assistantName"),
                    "the bot's level needs a key"}}},
        CheckCase{
            "AHiringZoneThatCannotSell",
            [](GameTypes& fixture) {
                // Four edits lead to four problems at three separate objects, which shows that the
                // loader goes on after the first one and reports them together.
                nlohmann::json& zone = fixture.Settings("hire-place", "BuyAssistantZone");
                zone["costs"] = nlohmann::json::array();
                zone["servedTypes"] = nlohmann::json::array();
                // Removes the setting instead of emptying it. The ZoneController is not blamed for
                // that; the complaint is told at the zone that nobody lists, which is where a
                // reader would notice that it never takes part.
                fixture.Settings("registry", "ZoneController").erase("buyAssistantZones");
                // Only the assistant's button loses its prices. The payment button keeps 50 and
                // 120, so a single BuyButton problem is expected.
                fixture.Settings("assistant", "BuyButton")["costs"] = nlohmann::json::array();
            },
            {{At("hire-place", "BuyAssistantZone", "costs"), "with none the zone sells nothing"},
             {At("hire-place", "BuyAssistantZone", "servedTypes"),
              "the hired bot would take no pet"},
             {Entry("hire-place", "BuyAssistantZone"),
              "no ZoneController lists this zone in buyAssistantZones"},
             {At("assistant", "BuyButton", "costs"), "the button sells nothing"}}},
        CheckCase{
            "ASecondStartUp",
            [](GameTypes& fixture) {
                // Gives the second start-up a full set of valid settings, so that its being the
                // second is all there is to report. They are copied into the new object before
                // AddObject grows the array, so the reference from Settings is not used after the
                // objects may have moved.
                fixture.AddObject({{"id", "game-again"},
                                   {"components",
                                    {{{"type", "GameManager"},
                                      {"settings", fixture.Settings("game", "GameManager")}}}}});
            },
            {{Entry("game-again", "GameManager"), "the scene has a GameManager already at "}}},
        CheckCase{"WhatTheGameCannotRunWithout",
                  [](GameTypes& fixture) {
                      // Removing a required setting and setting it to null are told in different
                      // places. The absent maleButton is told at the settings object with the name
                      // in the text, while the null player on the next line has a path of its own.
                      fixture.Settings("choose-panel", "ChooseScreenUI").erase("maleButton");
                      fixture.Settings("game", "GameManager")["player"] = nullptr;
                      // Three edits, four problems: besides the absent setting, the FinalStep
                      // component now belongs to no tutorial. Being named as finalStep therefore
                      // counts as being listed.
                      fixture.Settings("tutorial-root", "TutorialController").erase("finalStep");
                  },
                  {{SettingsOf("choose-panel", "ChooseScreenUI"),
                    "missing required setting \"maleButton\" of ChooseScreenUI"},
                   {At("game", "GameManager", "player"), "a required setting cannot be null"},
                   {SettingsOf("tutorial-root", "TutorialController"),
                    "missing required setting \"finalStep\" of TutorialController"},
                   {Entry("steps", "FinalStep"), "no tutorial lists this step"}}}),
    [](const ::testing::TestParamInfo<CheckCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace scene_test
