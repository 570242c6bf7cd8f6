#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickScriptDriver.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/loop/FrameLoop.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathRequester.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/services/HapticsPlugin.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/actors/animals/AnimalAnimationController.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/animals/CatController.h"
#include "game/actors/animals/DogController.h"
#include "game/actors/animals/PigController.h"
#include "game/actors/animals/RabbitController.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/FaceController.h"
#include "game/actors/people/InventoryController.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/clinic/cashdesk/Money3DVisual.h"
#include "game/clinic/cashdesk/MoneyStackController.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/clinic/stations/AnimalActionZone.h"
#include "game/clinic/stations/GetAnimalZone.h"
#include "game/clinic/stations/HealingZone.h"
#include "game/clinic/stations/SleepZone.h"
#include "game/clinic/stations/WashZone.h"
#include "game/clinic/zones/FillModule.h"
#include "game/clinic/zones/FilledObjects.h"
#include "game/clinic/zones/GetFillObjectZone.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/services/haptics/TapticController.h"
#include "tests/game/actors/animals/PetFixture.h"

namespace clinic_test {

using Game::Metagame::PlayerMoneyController;
using Game::People::Module::PathfindingMoveModule;
using Korvan::Types::MoveTargetPoint;

// The floor plan of the small clinic: a 24 m square floor whose top is y = 0. Each zone
// stands at its point on the floor, its trigger volume a 3 m box standing around it; no two
// volumes touch, so the player stands in at most one at a time.
namespace plan {
constexpr float kFloorHalfSize = 12.0f;
constexpr glm::vec3 kVolumeSize{3.0f, 2.0f, 3.0f};

constexpr glm::vec3 kReception{0.0f, 0.0f, -9.0f};
constexpr glm::vec3 kFoodShelf{5.0f, 0.0f, -9.0f};
constexpr glm::vec3 kWash{-5.0f, 0.0f, -9.0f};
constexpr glm::vec3 kHealing{-10.0f, 0.0f, -4.0f};
constexpr glm::vec3 kHealingArea{-5.0f, 0.0f, -3.0f};
constexpr glm::vec3 kBed{-10.0f, 0.0f, 2.0f};
constexpr glm::vec3 kPen{9.0f, 0.0f, -4.0f};
constexpr glm::vec3 kCashDesk{-5.0f, 0.0f, 9.0f};

// The reception line: the first visitor stands at the service point facing the desk (-z),
// the others one step behind the other along +z.
constexpr glm::vec3 kServicePoint{0.0f, 0.0f, -6.5f};
constexpr glm::vec3 kReceptionStep{0.0f, 0.0f, 1.5f};
constexpr int kReceptionPlaces = 5;
// The paying line: the payer faces the desk (-x), the others behind it along +x.
constexpr glm::vec3 kPaySpot{-2.0f, 0.0f, 9.0f};
constexpr glm::vec3 kPayStep{1.5f, 0.0f, 0.0f};
constexpr int kPayPlaces = 4;
// The money stacks stand in a row on the desk's table, 0.5 m apart along x.
constexpr glm::vec3 kTable{-5.0f, 0.8f, 10.8f};
constexpr int kStacks = 4;

constexpr glm::vec3 kTableOnBed{-10.5f, 0.0f, 3.0f};
constexpr glm::vec3 kWashTable{-5.0f, 0.8f, -10.0f};
constexpr glm::vec3 kHealTable{-10.5f, 0.8f, -5.0f};
// The pen: pets are put down at its drop place and run about within 1 m of it; the food
// is 2.5 m away.
constexpr glm::vec3 kPenDrop{9.0f, 0.0f, -1.0f};
constexpr glm::vec3 kPenFood{9.0f, 0.0f, 1.5f};

// Visitors appear on a 3 x 3 grid around kSpawn, wait for their pets at four places, and
// leave by kExit.
constexpr glm::vec3 kSpawn{6.0f, 0.0f, 6.0f};
constexpr glm::vec3 kWaitPlaces[] = {
    {-3.0f, 0.0f, 3.0f}, {-3.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 3.0f}, {-5.0f, 0.0f, 5.0f}};
constexpr glm::vec3 kExit{10.0f, 0.0f, 10.0f};

// Where the player starts, in no zone.
constexpr glm::vec3 kPlayerStart{3.0f, 0.0f, -5.0f};
}  // namespace plan

// What a level designer would tune per clinic; the defaults keep a whole service short.
struct ClinicTuning {
    int startNotes = 2;         // notes on the cash desk's table at the very first launch, >= 0
    int walletStart = 0;        // money units in the wallet at the very first launch
    int healingCost = 25;       // price of the locked healing station's purchase area, >= 0
    int washStartFill = 6;      // supply units of a new game, 0..10
    int healStartFill = 4;      // 0..10
    int penStartFill = 0;       // food portions of a new game, 0..10
    float actionTime = 2.0f;    // seconds of every timed zone action, >= 0
    float payTime = 1.5f;       // seconds a payment at the cash desk takes, >= 0
    float bedSleepTime = 3.0f;  // seconds a pet sleeps in the bed, >= 0
    float penRunTime = 2.0f;    // seconds a pet runs about in the pen before it is fed, >= 0
    float penEatTime = 3.0f;    // seconds it eats, >= 0
};

// One launch of the game on a given settings store: the whole small clinic built in code
// into a scene of its own (with its template library) as the scene file would give it,
// brought up by Start in the start-up sequence's order, and a scripted player that acts
// only through the joystick and the zone volumes. Two launches made one after the other on
// the same store are a relaunch.
//
// The clinic: the reception desk with its line, the wash station, a healing station locked
// behind a purchase area, a bed for cats, a pen for rabbits with its food shelf, and the cash
// desk with its line and table; the zone registry knows them all. The visitor spawner makes
// visitors from a template that brings a cat, a dog, a pig or a rabbit. The wallet is
// published class-wide as the canvas root does.
class Clinic {
public:
    Clinic(engine::SettingsStore& store, std::uint64_t seed, const ClinicTuning& tuning = {})
        : scene(engine::SceneSettings{.store = &store, .seed = seed}), _tuning(tuning) {
        scene.CreateObject("Taptic").AddComponent<Game::TapticControl::TapticController>();
        Frames(2);  // the haptics controller registers and reads its switch
        BuildFloor();
        BuildTemplates();
        BuildZones();
        BuildSpawner();
        BuildWallet();
        BuildPlayer();
    }
    ~Clinic() { Game::UI::GlobalCanvasController::SetPlayerMoneyControllerForTests(nullptr); }
    Clinic(const Clinic&) = delete;
    Clinic& operator=(const Clinic&) = delete;

    // The start-up sequence of a returning player, in its order: analytics, the canvas
    // root's wallet, the zone registry (which brings every zone up in its own order), the
    // spawner with the spawn settings the tutorial's step gives, then the player. The
    // wallet is brought up and published as the canvas root's Init does it; the root itself
    // also brings up the screens, which this clinic has none of.
    void Start(std::span<const QueueSpawn> kinds, CareId care) {
        journal = &pet_test::RegisterAnalytics(scene);
        wallet->Init();
        Game::UI::GlobalCanvasController::SetPlayerMoneyControllerForTests(wallet);
        zones->Init();
        spawner->SetAwailableSpawn(kinds, care);
        spawner->Init(*zones);
        player->Init(true, true);
    }

    // --- the engine clock ---
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame();
        }
    }
    void Seconds(double seconds) { loop.RunFor(seconds); }
    double Now() const { return scene.GetTime().time; }
    // Runs frames until the condition holds or the seconds have run out; whether it holds.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        const double end = Now() + seconds;
        while (!condition()) {
            if (Now() >= end) {
                return false;
            }
            Frames(1);
        }
        return true;
    }

    // --- the scripted player ---
    // Walks the character to a point with the joystick, steering straight at it every
    // frame at full deflection, and lets go of the stick when it is close enough to stop
    // there; whether it got there in time. Standing still afterwards is what starts a
    // zone's action.
    bool WalkTo(glm::vec3 point, double maxSeconds = 15.0) {
        const double end = Now() + maxSeconds;
        bool arrived = false;
        stick.SetDirection(Toward(point));
        stick.Begin();
        while (Now() < end) {
            if (GroundDistance(PlayerPosition(), point) < kStopDistance) {
                arrived = true;
                break;
            }
            stick.SetDirection(Toward(point));
            Frames(1);
        }
        stick.End();
        Frames(1);
        return arrived;
    }
    // Walks into a zone's trigger volume and stands still there.
    bool WalkInto(const engine::Behaviour& zone, double maxSeconds = 15.0) {
        return WalkTo(zone.GetTransform().GetPosition(), maxSeconds);
    }
    // Puts the character down at a point and lets the physics step report the overlap.
    void Teleport(glm::vec3 point) {
        player->GetTransform().SetPosition(point);
        Frames(2);
    }
    // Where the player takes the pet it holds next, as the registry answers: the station
    // its care names, or once its care is done the zone where a pet of its kind rests.
    // Null when there is none.
    BaseActionZone* NextZoneFor(const BaseAnimal& pet) const {
        switch (pet.RequiredCare()) {
            case CareId::Washing:
                return zones->WashZone();
            case CareId::Healing:
                return zones->HealingZone();
            default:
                return zones->GetNearestSleepZone(pet.AnimalType(), Ground(PlayerPosition()));
        }
    }
    glm::vec3 PlayerPosition() const { return player->GetTransform().GetPosition(); }

    // --- what there is to look at ---
    // The visitors the spawner has made, in the order it made them.
    std::vector<VisitorController*> Visitors() const {
        std::vector<VisitorController*> made;
        for (const engine::Transform* child : visitors->Children()) {
            if (auto* visitor = child->GetGameObject().GetComponent<VisitorController>()) {
                made.push_back(visitor);
            }
        }
        return made;
    }
    // Notes lying on the stacks now.
    int NotesOnStacks() const {
        int total = 0;
        for (const MoneyStackController* stack : cashDesk->MoneyStacks()) {
            total += stack->MoneyCount();
        }
        return total;
    }
    std::vector<std::string> Stages() const { return pet_test::StageEvents(*journal); }

    static float GroundDistance(glm::vec3 a, glm::vec3 b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    // The template library, made before the scene so that it outlives everything copied
    // from it.
    engine::Scene templates{engine::SceneSettings{.dormant = true}};
    engine::Scene scene;
    engine::FrameLoop loop{scene, scene.GetTime()};
    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    engine::RecordingHapticsBackend& haptics =
        scene.GetModule<engine::HapticsPlugin>().SetBackend<engine::RecordingHapticsBackend>(
            scene.GetTime());
    engine::JoystickScriptDriver& stick =
        scene.GetModule<engine::Joystick>().AddDriver<engine::JoystickScriptDriver>();
    // Analytics in memory, from Start on.
    engine::MemoryAnalyticsJournal* journal = nullptr;

    // The clinic's parts, every one owned by the scene.
    ZoneController* zones = nullptr;
    GetAnimalZone* reception = nullptr;
    VisitorQueueModule* receptionLine = nullptr;
    WashZone* wash = nullptr;
    HealingZone* healing = nullptr;
    BuyArea* healingArea = nullptr;
    SleepZone* bed = nullptr;
    AnimalActionZone* pen = nullptr;
    GetFillObjectZone* foodShelf = nullptr;
    MoneyZone* cashDesk = nullptr;
    VisitorQueueModule* payLine = nullptr;
    VisitorQueueController* spawner = nullptr;
    engine::Transform* visitors = nullptr;  // the parent of every visitor
    PlayerMoneyController* wallet = nullptr;
    PlayerController* player = nullptr;

private:
    // Metres from the point at which the walk lets go of the stick: about what the
    // character slides while braking from full speed.
    static constexpr float kStopDistance = 0.6f;
    static constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

    static glm::vec3 Ground(glm::vec3 point) { return {point.x, 0.0f, point.z}; }
    // The stick's deflection toward a point: with no camera, up the stick is +z.
    glm::vec2 Toward(glm::vec3 point) const {
        const glm::vec3 position = PlayerPosition();
        const glm::vec2 away(point.x - position.x, point.z - position.z);
        const float length = glm::length(away);
        return length > 1e-4f ? away / length : glm::vec2(0.0f);
    }

    // --- building ---
    void BuildFloor() {
        engine::GameObject& floor = scene.CreateObject("Floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().size = {2.0f * plan::kFloorHalfSize, 1.0f,
                                                          2.0f * plan::kFloorHalfSize};
        const engine::Status built =
            scene.GetModule<engine::NavMeshWorld>().Build(engine::NavMeshBuildSettings{});
        EXPECT_TRUE(built.IsOk()) << built.Error();
    }

    void BuildTemplates() {
        for (const char* name : {"WashingFx", "HealingFx", "SleepingFx", "WashFx", "HealFx"}) {
            _effects.push_back(&templates.CreateObject(name));
        }
        _note = &templates.CreateObject("Banknote").AddComponent<Money3DVisual>();
        _stack = &templates.CreateObject("MoneyStack").AddComponent<MoneyStackController>();
        std::vector<BaseAnimal*> pets = {
            &PetTemplate<CatController>(AnimalType::Cat),
            &PetTemplate<DogController>(AnimalType::Dog),
            &PetTemplate<PigController>(AnimalType::Pig),
            &PetTemplate<RabbitController>(AnimalType::Rabbit),
        };
        // A visitor as the scene's template gives it: two models, the NPC mover with its
        // siblings, the standing cut, the pets and the banknote.
        engine::GameObject& root = templates.CreateObject("Visitor");
        auto& mover = root.AddComponent<engine::CharacterMover>();
        auto& agent = root.AddComponent<engine::AvoidanceAgent>();
        auto& seeker = root.AddComponent<engine::PathRequester>();
        auto& module = root.AddComponent<PathfindingMoveModule>();
        module.moveController = &mover;
        module.rVO_Controller = &agent;
        module.seeker = &seeker;
        module.speed = 4.0f;
        // The default final turn of 5 degrees per second would keep every visitor turning
        // on the spot for half a minute.
        module.endMoveRotationSpeed = 720.0f;
        auto& cut = root.AddComponent<engine::NavCut>();
        cut.radius = 0.6f;
        _visitor = &root.AddComponent<VisitorController>();
        _visitor->maleAnimationController = &MakeModel(templates, root, "Male");
        _visitor->femaleAnimationController = &MakeModel(templates, root, "Female");
        _visitor->moveModule = &module;
        _visitor->animalsPrefabs = pets;
        _visitor->moneyPrefab = &_note->GetGameObject();
        _visitor->navMeshCut = &cut;
    }

    template <class Kind>
    BaseAnimal& PetTemplate(AnimalType type) {
        engine::GameObject& root = templates.CreateObject("Pet");
        engine::GameObject& model = templates.CreateObject("Model", &root.GetTransform());
        auto& animator = model.AddComponent<engine::Animator>(_petController);
        auto& animations = model.AddComponent<AnimalAnimationController>();
        animations.animator = &animator;
        engine::GameObject& place = templates.CreateObject("ParticlePlace", &root.GetTransform());
        place.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        Kind& pet = root.AddComponent<Kind>();
        pet.animalType = type;
        pet.animations = &animations;
        pet.particlePlace = &place.GetTransform();
        pet.washingParticle = _effects[0];
        pet.healingParticle = _effects[1];
        pet.sleepingParticle = _effects[2];
        return pet;
    }

    // A character model with the shipped person state machine, a face of 14 blend shapes
    // and its item, particle and belt points, under `person`.
    AnimationController& MakeModel(engine::Scene& in, engine::GameObject& person,
                                   const char* name) {
        engine::GameObject& model = in.CreateObject(name, &person.GetTransform());
        auto& animator = model.AddComponent<engine::Animator>(_personController);
        engine::GameObject& face = in.CreateObject("Face", &model.GetTransform());
        auto& mesh = face.AddComponent<engine::BlendShapeMesh>(14);
        auto& faceController = face.AddComponent<FaceController>();
        faceController.renderer = &mesh;
        auto& controller = model.AddComponent<AnimationController>();
        controller.animator = &animator;
        controller.faceController = &faceController;
        controller.itemPosition = &Point(in, model, "Item", {0.0f, 1.0f, 0.4f});
        controller.particlePosition = &Point(in, model, "Particles", {0.0f, 2.2f, 0.0f});
        controller.beltInventoryPosition = &Point(in, model, "Belt", {0.0f, 0.9f, -0.2f});
        return controller;
    }

    static engine::Transform& Point(engine::Scene& in, engine::GameObject& parent, const char* name,
                                    glm::vec3 local) {
        engine::Transform& point = in.CreateObject(name, &parent.GetTransform()).GetTransform();
        point.SetLocalPosition(local);
        return point;
    }

    // A standing place facing along `facing`.
    engine::Transform& Place(engine::GameObject& owner, const char* name, glm::vec3 position,
                             glm::vec3 facing) {
        engine::Transform& place = scene.CreateObject(name, &owner.GetTransform()).GetTransform();
        place.SetPosition(position);
        place.LookAt(position + facing);
        return place;
    }

    // A zone's object on the floor at `at`, its trigger volume a box tagged as a zone
    // volume standing around it.
    engine::GameObject& ZoneObject(const char* name, glm::vec3 at,
                                   engine::BoxCollider** volume = nullptr) {
        engine::GameObject& object = scene.CreateObject(name);
        object.SetTag(PlayerTriggers::kInteractiveAreaTag);
        object.GetTransform().SetPosition(at);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = plan::kVolumeSize;
        box.center = {0.0f, 0.5f * plan::kVolumeSize.y, 0.0f};
        if (volume != nullptr) {
            *volume = &box;
        }
        return object;
    }

    // A getter with one place, at `point`, facing +z.
    RandomPositionGetterObject& OnePlace(const char* name, glm::vec3 point) {
        engine::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(point);
        auto& places = object.AddComponent<RandomPositionGetterObject>();
        places.randomPositionGetter.centerTransform = &object.GetTransform();
        places.randomPositionGetter.lookType = LookType::ToDirection;
        places.randomPositionGetter.lookDirection = 0.25f;
        return places;
    }

    FillModule& MakeStock(engine::GameObject& zone, const std::string& prefsID, FilledType kind,
                          int startFill) {
        engine::GameObject& panel = scene.CreateObject("Stock", &zone.GetTransform());
        FillModule& stock = panel.AddComponent<FillModule>();
        stock.amountText =
            &scene.CreateObject("Amount", &panel.GetTransform()).AddComponent<engine::UiText>();
        stock.filledType = kind;
        stock.prefsID = prefsID;
        stock.startFill = startFill;
        stock.maxFill = 10;
        return stock;
    }

    // A progress timer panel under `owner`.
    ProccessModule& MakeTimer(engine::GameObject& owner) {
        engine::GameObject& panel = scene.CreateObject("Timer", &owner.GetTransform());
        ProccessModule& module = panel.AddComponent<ProccessModule>();
        module.proccessTimer =
            &scene.CreateObject("Bar", &panel.GetTransform()).AddComponent<engine::UiImage>();
        engine::GameObject& holder = scene.CreateObject("Holder", &panel.GetTransform());
        module.baseActionIcon = &holder.GetTransform();
        module.actionIcon =
            &scene.CreateObject("Icon", &holder.GetTransform()).AddComponent<engine::UiImage>();
        return module;
    }

    VisitorQueueModule& MakeLine(const char* name, glm::vec3 service, glm::vec3 facing,
                                 glm::vec3 step, int places) {
        engine::GameObject& owner = scene.CreateObject(name);
        VisitorQueueModule& line = owner.AddComponent<VisitorQueueModule>();
        line.visitorPosition = &Place(owner, "ServicePoint", service, facing);
        for (int i = 1; i <= places; ++i) {
            line.queuePositions.push_back(
                &Place(owner, "QueuePosition", service + static_cast<float>(i) * step, facing));
        }
        return line;
    }

    template <class Station>
    Station& MakeStation(const char* name, glm::vec3 at, glm::vec3 table, FilledType kind,
                         const std::string& stockID, int startFill) {
        engine::BoxCollider* volume = nullptr;
        engine::GameObject& object = ZoneObject(name, at, &volume);
        Station& station = object.AddComponent<Station>();
        station.actionTime = _tuning.actionTime;
        engine::GameObject& tableObject = scene.CreateObject("Table", &object.GetTransform());
        tableObject.GetTransform().SetPosition(table);
        station.animalPosition = &tableObject.GetTransform();
        station.particlePlace = &scene.CreateObject("Fx", &object.GetTransform()).GetTransform();
        station.fillModule = &MakeStock(object, stockID, kind, startFill);
        station.activeVisual = &scene.CreateObject("Model", &object.GetTransform());
        station.selfCollider = volume;
        station.awailableOnStart = true;
        return station;
    }

    void BuildZones() {
        zones = &scene.CreateObject("Zones").AddComponent<ZoneController>();

        receptionLine = &MakeLine("ReceptionLine", plan::kServicePoint, {0.0f, 0.0f, -1.0f},
                                  plan::kReceptionStep, plan::kReceptionPlaces);
        reception = &ZoneObject("Reception", plan::kReception).AddComponent<GetAnimalZone>();
        reception->visitorQueue = receptionLine;
        reception->actionTime = _tuning.actionTime;
        zones->reception = reception;

        wash = &MakeStation<WashZone>("WashStation", plan::kWash, plan::kWashTable,
                                      FilledType::Wash, "WashStationFill", _tuning.washStartFill);
        wash->washParticle = _effects[3];
        zones->washZone = wash;

        healing = &MakeStation<HealingZone>("HealingStation", plan::kHealing, plan::kHealTable,
                                            FilledType::Heal, "HealingStationFill",
                                            _tuning.healStartFill);
        healing->healParticle = _effects[4];
        healing->awailableOnStart = false;
        healing->buyManager = healingArea =
            &MakeArea("HealingArea", plan::kHealingArea, _tuning.healingCost, "HealingStationCost");
        zones->healingZone = healing;

        BuildCashDesk();
        zones->moneyZone = cashDesk;

        engine::BoxCollider* bedVolume = nullptr;
        engine::GameObject& bedObject = ZoneObject("CatBed", plan::kBed, &bedVolume);
        bed = &bedObject.AddComponent<SleepZone>();
        bed->actionTime = _tuning.actionTime;
        bed->targetAnimal = AnimalType::Cat;
        bed->sleepTime = _tuning.bedSleepTime;
        bed->animalPositions = &OnePlace("BedPlace", plan::kTableOnBed);
        bed->activeVisual = &scene.CreateObject("Model", &bedObject.GetTransform());
        bed->selfCollider = bedVolume;
        bed->awailableOnStart = true;
        zones->sleepZones.push_back(bed);

        foodShelf = &ZoneObject("FoodShelf", plan::kFoodShelf).AddComponent<GetFillObjectZone>();
        foodShelf->actionTime = _tuning.actionTime;
        foodShelf->filledType = FilledType::Eat;
        zones->getFillObjectZones.push_back(foodShelf);

        BuildPen();
        zones->animalActionZones.push_back(pen);
    }

    BuyArea& MakeArea(const char* name, glm::vec3 at, int cost, const std::string& costID) {
        engine::GameObject& object = ZoneObject(name, at);
        BuyArea& area = object.AddComponent<BuyArea>();
        area.cost = cost;
        area.costID = costID;
        area.tbRemainingCost.moneyCountText =
            &scene.CreateObject("Price", &object.GetTransform()).AddComponent<engine::UiText>();
        area.baseFill = &scene.CreateObject("Fill", &object.GetTransform()).GetTransform();
        return area;
    }

    void BuildCashDesk() {
        engine::GameObject& object = ZoneObject("CashDesk", plan::kCashDesk);
        cashDesk = &object.AddComponent<MoneyZone>();
        cashDesk->actionTime = _tuning.payTime;
        payLine = &MakeLine("PayLine", plan::kPaySpot, {-1.0f, 0.0f, 0.0f}, plan::kPayStep,
                            plan::kPayPlaces);
        cashDesk->visitorQueue = payLine;
        cashDesk->stackPrefab = _stack;
        cashDesk->moneyPrefab = _note;
        cashDesk->startMoney = _tuning.startNotes;
        engine::GameObject& table = scene.CreateObject("Table");
        table.GetTransform().SetPosition(plan::kTable);
        RandomPositionGetter& stacks = cashDesk->moneyStackPositions;
        stacks.centerTransform = &table.GetTransform();
        stacks.positionType = PositionType::FromArea;
        stacks.amountCol = plan::kStacks;
        stacks.amountRow = 1;
        stacks.area = {0.5f * static_cast<float>(plan::kStacks - 1), 0.0f};
        cashDesk->paymentTimer = &MakeTimer(object);
        engine::GameObject& cashier = scene.CreateObject("Cashier");
        cashDesk->receptionMan = &MakeModel(scene, cashier, "CashierModel");
        cashDesk->actionRound = &scene.CreateObject("ActionRound");
    }

    void BuildPen() {
        engine::BoxCollider* volume = nullptr;
        engine::GameObject& object = ZoneObject("RabbitPen", plan::kPen, &volume);
        pen = &object.AddComponent<AnimalActionZone>();
        pen->actionTime = _tuning.actionTime;
        pen->targetAnimal = AnimalType::Rabbit;
        pen->sleepTime = _tuning.penEatTime;
        pen->runInAreaTime = _tuning.penRunTime;
        pen->animalPositions = &OnePlace("PenDrop", plan::kPenDrop);
        pen->eatPosition = &OnePlace("PenFood", plan::kPenFood);
        engine::GameObject& centre = scene.CreateObject("RunArea");
        centre.GetTransform().SetPosition(plan::kPenDrop);
        pen->centerRunArea = &centre.GetTransform();
        pen->runAreaRadius = 1.0f;
        pen->fillModule =
            &MakeStock(object, "RabbitPenFood", FilledType::Eat, _tuning.penStartFill);
        for (const char* name : {"Carrot", "Lettuce"}) {
            pen->eatObjects.push_back(
                &scene.CreateObject(name, &object.GetTransform()).GetTransform());
        }
        pen->activeVisual = &scene.CreateObject("Model", &object.GetTransform());
        pen->selfCollider = volume;
        pen->awailableOnStart = true;
    }

    void BuildSpawner() {
        engine::GameObject& object = scene.CreateObject("Spawner");
        spawner = &object.AddComponent<VisitorQueueController>();
        spawner->visitorPrefab = _visitor;
        visitors = &scene.CreateObject("Visitors").GetTransform();
        spawner->baseVisitor = visitors;
        engine::Transform& exit = scene.CreateObject("Exit").GetTransform();
        exit.SetPosition(plan::kExit);
        exit.LookAt(plan::kExit + glm::vec3(1.0f, 0.0f, 0.0f));
        spawner->completePosition = &exit;

        engine::GameObject& spawnZone = scene.CreateObject("SpawnZone");
        spawnZone.GetTransform().SetPosition(plan::kSpawn);
        auto& spawnPlaces = spawnZone.AddComponent<RandomPositionGetterObject>();
        RandomPositionGetter& spawn = spawnPlaces.randomPositionGetter;
        spawn.centerTransform = &spawnZone.GetTransform();
        spawn.area = {2.0f, 2.0f};
        spawn.amountCol = 3;
        spawn.amountRow = 3;
        spawn.lookType = LookType::ToPoint;
        spawn.lookTargetTransform = receptionLine->visitorPosition;
        spawner->spawnVisitorZone = &spawnPlaces;

        engine::GameObject& awaitZone = scene.CreateObject("AwaitZone");
        auto& awaitPlaces = awaitZone.AddComponent<RandomPositionGetterObject>();
        RandomPositionGetter& wait = awaitPlaces.randomPositionGetter;
        wait.positionType = PositionType::FromPositions;
        wait.remembersPositions = 1;
        for (const glm::vec3& at : plan::kWaitPlaces) {
            engine::Transform& marker =
                scene.CreateObject("WaitPlace", &awaitZone.GetTransform()).GetTransform();
            marker.SetPosition(at);
            wait.positions.push_back(&marker);
        }
        spawner->awaitZone = &awaitPlaces;
    }

    void BuildWallet() {
        engine::GameObject& canvas = scene.CreateObject("Wallet");
        wallet = &canvas.AddComponent<PlayerMoneyController>();
        wallet->startMoneyCount = _tuning.walletStart;
        wallet->textMoneyCounter.moneyCountText =
            &scene.CreateObject("MoneyText", &canvas.GetTransform()).AddComponent<engine::UiText>();
    }

    // The player character as the scene gives it: mover, capsule, triggers, progress timer
    // and one belt object per supply kind, steered by the scene's joystick.
    void BuildPlayer() {
        engine::GameObject& character = scene.CreateObject("Player");
        character.GetTransform().SetPosition(plan::kPlayerStart);
        auto& mover = character.AddComponent<engine::CharacterMover>();
        auto& capsule = character.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0.0f, 0.9f, 0.0f};
        player = &character.AddComponent<PlayerController>();
        auto& triggers = character.AddComponent<PlayerTriggers>();
        player->maleAnimationController = &MakeModel(scene, character, "Male");
        player->femaleAnimationController = &MakeModel(scene, character, "Female");
        player->moveModule.characterMovement = &mover;
        player->joystick = &scene.GetModule<engine::Joystick>();
        player->playerTriggers = &triggers;
        player->proccessModule = &MakeTimer(character);
        for (FilledType kind : {FilledType::Heal, FilledType::Wash, FilledType::Eat}) {
            engine::GameObject& supply = scene.CreateObject("Supply", &character.GetTransform());
            supply.AddComponent<FilledObjects>().filledType = kind;
            player->filledObjects.push_back(supply.GetComponent<FilledObjects>());
        }
    }

    ClinicTuning _tuning;
    std::shared_ptr<const engine::AnimatorController> _personController =
        pet_test::LoadController("person.json");
    std::shared_ptr<const engine::AnimatorController> _petController =
        pet_test::LoadController("pet.json");
    std::vector<engine::GameObject*> _effects;
    Money3DVisual* _note = nullptr;
    MoneyStackController* _stack = nullptr;
    VisitorController* _visitor = nullptr;
};

// A save that outlives the launches made on it, and the launch running now.
class ClinicFixture : public ::testing::Test {
protected:
    engine::MemorySettingsStore store;
    std::unique_ptr<Clinic> clinic;

    Clinic& Launch(std::uint64_t seed, const ClinicTuning& tuning = {}) {
        clinic.reset();
        clinic = std::make_unique<Clinic>(store, seed, tuning);
        return *clinic;
    }
    // Closes the game and starts it again on the same save.
    Clinic& Relaunch(std::uint64_t seed, const ClinicTuning& tuning = {}) {
        return Launch(seed, tuning);
    }
    void TearDown() override { clinic.reset(); }
};

}  // namespace clinic_test
