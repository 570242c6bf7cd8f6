#pragma once

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/services/HapticsPlugin.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/FaceController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/clinic/cashdesk/Money3DVisual.h"
#include "game/clinic/cashdesk/MoneyStackController.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/services/haptics/TapticController.h"
#include "tests/game/actors/animals/PetFixture.h"
#include "tests/game/actors/people/PeopleFixture.h"
#include "tests/game/actors/visitors/VisitorFixture.h"

namespace cashdesk_test {

using Game::Metagame::PlayerMoneyController;
using Korvan::GameData::PPSave::IntPlayerPrefsHandler;
using Korvan::GameData::PPSave::PlayerPrefsRegistry;

// A person who is not the player (an assistant or a visitor would be one), with a model.
class Helper final : public engine::Cloneable<Helper, BasePeople> {
public:
    using BasePeople::Init;

protected:
    void OnSetInventory(BaseAnimal& /*animal*/) override {}
    void OnGetInventory(BaseAnimal* /*animal*/) override {}
};

// What the desk is built of, for tests to look at.
struct DeskParts {
    MoneyZone* desk = nullptr;
    VisitorQueueModule* line = nullptr;
    engine::UiImage* bar = nullptr;
    AnimationController* cashier = nullptr;
    engine::GameObject* actionRound = nullptr;
    BuyArea* buyBot = nullptr;
};

// How a test wants its desk.
struct DeskOptions {
    int stacks = 4;
    int startMoney = 20;
    bool withBuyBot = true;
    int botCost = 60;
};

// Builds the cash desk and the people around it into one scene (with its template
// library), so that a relaunch can build the same clinic again in a new scene.
//
// Layout: the desk's trigger volume is a 4 m box around kZone; the paying spot is
// kPaySpot, facing -z, with the line's places behind it along +z; the stacks stand in one
// row on the table around kTable, 0.5 m apart along x, first stack at the lowest x.
class DeskKit {
public:
    static constexpr glm::vec3 kZone{-4.0f, 1.0f, 0.0f};
    static constexpr glm::vec3 kPaySpot{0.0f, 0.0f, -1.0f};
    static constexpr glm::vec3 kLineStep{0.0f, 0.0f, 1.5f};
    static constexpr glm::vec3 kTable{-4.0f, 0.8f, -2.0f};
    static constexpr float kStackSpacing = 0.5f;
    static constexpr int kLinePlaces = 4;

    DeskKit(engine::Scene& scene, engine::Scene& templates)
        : _scene(scene),
          _templates(templates),
          _personController(pet_test::LoadController("person.json")) {}

    engine::Scene& Scene() const { return _scene; }

    // The note template: a Money3DVisual on an object of the template library.
    Money3DVisual& NoteTemplate() {
        if (_note == nullptr) {
            _note = &_templates.CreateObject("Banknote").AddComponent<Money3DVisual>();
        }
        return *_note;
    }
    MoneyStackController& StackTemplate() {
        if (_stack == nullptr) {
            _stack = &_templates.CreateObject("MoneyStack").AddComponent<MoneyStackController>();
        }
        return *_stack;
    }

    // A character model with the shipped person state machine, face, item and particle
    // points, under `person`.
    AnimationController& MakeModel(engine::GameObject& person, const char* name) {
        engine::GameObject& model = _scene.CreateObject(name, &person.GetTransform());
        auto& animator = model.AddComponent<engine::Animator>(_personController);
        engine::GameObject& face = _scene.CreateObject("Face", &model.GetTransform());
        auto& mesh = face.AddComponent<engine::BlendShapeMesh>(14);
        auto& faceController = face.AddComponent<FaceController>();
        faceController.renderer = &mesh;
        auto& controller = model.AddComponent<AnimationController>();
        controller.animator = &animator;
        controller.faceController = &faceController;
        controller.itemPosition = &Point(model, "Item", {0.0f, 1.0f, 0.4f});
        controller.particlePosition = &Point(model, "Particles", {0.0f, 2.2f, 0.0f});
        controller.beltInventoryPosition = &Point(model, "Belt", {0.0f, 0.9f, -0.2f});
        return controller;
    }

    Helper& MakeHelper(const char* name = "Assistant") {
        engine::GameObject& root = _scene.CreateObject(name);
        Helper& helper = root.AddComponent<Helper>();
        helper.maleAnimationController = &MakeModel(root, "Male");
        helper.Init(true);
        return helper;
    }

    // The player character as the game builds it: mover, capsule, triggers, progress
    // timer, steered by the scene's joystick; initialised, standing at `at`.
    PlayerController& MakePlayer(glm::vec3 at) {
        engine::GameObject& character = _scene.CreateObject("Player");
        character.GetTransform().SetPosition(at);
        auto& mover = character.AddComponent<engine::CharacterMover>();
        character.AddComponent<engine::CapsuleCollider>().radius = 0.3f;
        PlayerController& player = character.AddComponent<PlayerController>();
        PlayerTriggers& triggers = character.AddComponent<PlayerTriggers>();
        player.maleAnimationController = &MakeModel(character, "Male");
        player.femaleAnimationController = &MakeModel(character, "Female");
        player.moveModule.characterMovement = &mover;
        player.joystick = &_scene.GetModule<engine::Joystick>();
        player.playerTriggers = &triggers;
        player.proccessModule = &MakeTimer(character, nullptr);
        player.Init(true, true);
        return player;
    }

    // A progress timer panel under `owner`; its bar is handed out through `bar`.
    ProccessModule& MakeTimer(engine::GameObject& owner, engine::UiImage** bar) {
        engine::GameObject& panel = _scene.CreateObject("Timer", &owner.GetTransform());
        ProccessModule& module = panel.AddComponent<ProccessModule>();
        module.proccessTimer =
            &_scene.CreateObject("Bar", &panel.GetTransform()).AddComponent<engine::UiImage>();
        engine::GameObject& holder = _scene.CreateObject("Holder", &panel.GetTransform());
        module.baseActionIcon = &holder.GetTransform();
        module.actionIcon =
            &_scene.CreateObject("Icon", &holder.GetTransform()).AddComponent<engine::UiImage>();
        module.actionsIcons = {{ActionID::Reception, "reception"}};
        if (bar != nullptr) {
            *bar = module.proccessTimer;
        }
        return module;
    }

    // The wallet on a canvas object, initialised and published class-wide as the canvas
    // root does.
    PlayerMoneyController& MakeWallet(int startMoneyCount) {
        engine::GameObject& canvas = _scene.CreateObject("Wallet");
        PlayerMoneyController& wallet = canvas.AddComponent<PlayerMoneyController>();
        wallet.startMoneyCount = startMoneyCount;
        wallet.textMoneyCounter.moneyCountText =
            &_scene.CreateObject("MoneyText", &canvas.GetTransform())
                 .AddComponent<engine::UiText>();
        wallet.Init();
        Game::Metagame::CanvasWallet::Publish(&wallet);
        return wallet;
    }

    // The desk with everything it references, not yet initialised.
    DeskParts MakeDesk(const DeskOptions& options = {}) {
        DeskParts parts;
        engine::GameObject& object = _scene.CreateObject("CashDesk");
        object.SetTag(PlayerTriggers::kInteractiveAreaTag);
        object.GetTransform().SetPosition(kZone);
        auto& volume = object.AddComponent<engine::BoxCollider>();
        volume.size = {4.0f, 2.0f, 4.0f};
        volume.isTrigger = true;
        MoneyZone& desk = object.AddComponent<MoneyZone>();
        parts.desk = &desk;

        parts.line = &MakeLine();
        desk.visitorQueue = parts.line;
        desk.stackPrefab = &StackTemplate();
        desk.moneyPrefab = &NoteTemplate();
        desk.startMoney = options.startMoney;

        engine::GameObject& table = _scene.CreateObject("Table");
        table.GetTransform().SetPosition(kTable);
        desk.moneyStackPositions.centerTransform = &table.GetTransform();
        desk.moneyStackPositions.positionType = PositionType::FromArea;
        desk.moneyStackPositions.amountCol = options.stacks;
        desk.moneyStackPositions.amountRow = 1;
        desk.moneyStackPositions.area = {kStackSpacing * static_cast<float>(options.stacks - 1),
                                         0.0f};

        desk.paymentTimer = &MakeTimer(object, &parts.bar);
        engine::GameObject& cashier = _scene.CreateObject("Cashier");
        parts.cashier = desk.receptionMan = &MakeModel(cashier, "CashierModel");
        parts.actionRound = desk.actionRound = &_scene.CreateObject("ActionRound");

        if (options.withBuyBot) {
            engine::GameObject& areaObject = _scene.CreateObject("BuyBot");
            areaObject.GetTransform().SetPosition({-4.0f, 0.0f, 4.0f});
            BuyArea& area = areaObject.AddComponent<BuyArea>();
            area.cost = options.botCost;
            area.costID = "PaymentBotArea";
            area.tbRemainingCost.moneyCountText =
                &_scene.CreateObject("Price", &areaObject.GetTransform())
                     .AddComponent<engine::UiText>();
            area.baseFill = &_scene.CreateObject("Fill", &areaObject.GetTransform()).GetTransform();
            parts.buyBot = desk.buyBot = &area;
        }
        return parts;
    }

    // A fresh note, standing at `at`, as a visitor lays one down.
    Money3DVisual& MakeNote(glm::vec3 at = {0.0f, 1.0f, -1.0f}) {
        engine::GameObject& object = _scene.Instantiate(NoteTemplate().GetGameObject(), at,
                                                        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return *object.GetComponent<Money3DVisual>();
    }

    // The notes of each stack, first stack first.
    static std::vector<int> Counts(const MoneyZone& desk) {
        std::vector<int> counts;
        for (const MoneyStackController* stack : desk.MoneyStacks()) {
            counts.push_back(stack->MoneyCount());
        }
        return counts;
    }
    static int Total(const MoneyZone& desk) {
        int total = 0;
        for (int count : Counts(desk)) {
            total += count;
        }
        return total;
    }

    // A stored int, read as the next launch would read it (without creating the key).
    static std::optional<int> Stored(engine::SettingsStore& store, const std::string& key) {
        if (!store.HasKey(key)) {
            return std::nullopt;
        }
        return store.GetInt(key);
    }

private:
    VisitorQueueModule& MakeLine() {
        engine::GameObject& owner = _scene.CreateObject("PayLine");
        VisitorQueueModule& line = owner.AddComponent<VisitorQueueModule>();
        line.visitorPosition = &Place(owner, "PaySpot", kPaySpot);
        for (int i = 1; i <= kLinePlaces; ++i) {
            line.queuePositions.push_back(
                &Place(owner, "PayPlace", kPaySpot + static_cast<float>(i) * kLineStep));
        }
        return line;
    }

    engine::Transform& Place(engine::GameObject& owner, const char* name, glm::vec3 position) {
        engine::Transform& place = _scene.CreateObject(name, &owner.GetTransform()).GetTransform();
        place.SetPosition(position);
        place.LookAt(position + glm::vec3(0.0f, 0.0f, -1.0f));
        return place;
    }

    engine::Transform& Point(engine::GameObject& model, const char* name, glm::vec3 local) {
        engine::Transform& point = _scene.CreateObject(name, &model.GetTransform()).GetTransform();
        point.SetLocalPosition(local);
        return point;
    }

    engine::Scene& _scene;
    engine::Scene& _templates;
    std::shared_ptr<const engine::AnimatorController> _personController;
    Money3DVisual* _note = nullptr;
    MoneyStackController* _stack = nullptr;
};

// One launch of the game on a given store, with the desk, the wallet and the haptics, but
// without visitors: enough to see what the table looks like at start and after collecting.
// Two launches made one after the other on the same store are a relaunch.
class DeskLaunch {
public:
    DeskLaunch(engine::SettingsStore& store, const DeskOptions& options, int walletStart = 0)
        : scene(engine::SceneSettings{.store = &store}) {
        scene.CreateObject("taptic").AddComponent<Game::TapticControl::TapticController>();
        Frames(2);  // the haptics controller registers and reads its switch
        wallet = &kit.MakeWallet(walletStart);
        parts = kit.MakeDesk(options);
        parts.desk->Init();
        collector = &kit.MakeHelper("Collector");
    }
    ~DeskLaunch() { Game::Metagame::CanvasWallet::Publish(nullptr); }
    DeskLaunch(const DeskLaunch&) = delete;
    DeskLaunch& operator=(const DeskLaunch&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame();
        }
    }
    void Seconds(double seconds) { loop.RunFor(seconds); }
    MoneyZone& Desk() const { return *parts.desk; }

    engine::Scene scene;
    engine::FrameLoop loop{scene, scene.GetTime()};
    engine::Scene templates{engine::SceneSettings{.dormant = true}};
    engine::RecordingHapticsBackend& haptics =
        scene.GetModule<engine::HapticsPlugin>().SetBackend<engine::RecordingHapticsBackend>(
            scene.GetTime());
    DeskKit kit{scene, templates};
    PlayerMoneyController* wallet = nullptr;
    DeskParts parts;
    // Collects by working the desk's action directly, as the player's zone logic would.
    Helper* collector = nullptr;
};

// The clinic's cash desk with visitors who walk on a navigation mesh, the player
// character, the wallet, the haptics recorder and analytics in memory.
class CashDeskFixture : public visitor_test::VisitorFixture {
protected:
    engine::JoystickScriptDriver& stick =
        scene.GetModule<engine::Joystick>().AddDriver<engine::JoystickScriptDriver>();
    engine::RecordingHapticsBackend& haptics =
        scene.GetModule<engine::HapticsPlugin>().SetBackend<engine::RecordingHapticsBackend>(
            scene.GetTime());
    DeskKit kit{scene, templates};
    engine::MemoryAnalyticsJournal* journal = nullptr;
    PlayerMoneyController* wallet = nullptr;
    PlayerController* player = nullptr;
    DeskParts parts;

    void SetUp() override {
        // The visitors' banknote is the desk's note.
        banknote.AddComponent<Money3DVisual>();
        BuildFloor(12.0f);
        scene.CreateObject("taptic").AddComponent<Game::TapticControl::TapticController>();
        Frames(2);
        journal = &pet_test::RegisterAnalytics(scene);
        wallet = &kit.MakeWallet(0);
        player = &kit.MakePlayer(kAway);
        Frames(3);
    }
    void TearDown() override { Game::Metagame::CanvasWallet::Publish(nullptr); }

    // Where the player stands when it is not at the desk.
    static constexpr glm::vec3 kAway{6.0f, 0.0f, -6.0f};

    MoneyZone& Desk(const DeskOptions& options = {}) {
        parts = kit.MakeDesk(options);
        parts.desk->Init();
        return *parts.desk;
    }

    // A visitor with its pet back, joining the paying line from where it was spawned.
    VisitorController& Payer(glm::vec3 from, QueueSpawn kind = QueueSpawn::Cat,
                             CareId care = CareId::Washing) {
        VisitorController& visitor = Spawn(from, {kind}, care);
        parts.desk->EnqueueVisitor(visitor);
        return visitor;
    }

    // Writes a stored int as an earlier launch would have left it.
    void Store(const std::string& key, int value) {
        IntPlayerPrefsHandler handler(registry, key, value);
        handler.Value(value);
    }

    // The player stands still inside the desk's volume.
    void StandAtDesk() {
        player->GetTransform().SetPosition({DeskKit::kZone.x, 0.0f, DeskKit::kZone.z});
        Frames(2);
    }
    void LeaveDesk() {
        player->GetTransform().SetPosition(kAway);
        Frames(2);
    }
    // A short walk inside the desk's volume, then standing still again.
    void StepAtDesk() {
        stick.SetDirection({1.0f, 0.0f});
        stick.Begin();
        Seconds(0.1);
        stick.End();
        Frames(1);
    }

    bool OnSpot() const { return parts.line->PeekOnPosition(MoneyZone::kOnSpotDistance); }
    std::vector<std::string> Stages() const { return pet_test::StageEvents(*journal); }
    int Vibrations(engine::HapticKind kind) const {
        int count = 0;
        for (engine::HapticKind played : haptics.Kinds()) {
            count += played == kind ? 1 : 0;
        }
        return count;
    }
};

}  // namespace cashdesk_test
