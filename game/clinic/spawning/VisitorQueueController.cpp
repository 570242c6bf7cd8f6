#include "game/clinic/spawning/VisitorQueueController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"
#include "game/actors/movement/RandomPositionGetterObject.h"
#include "game/actors/visitors/VisitorController.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/gamedata/StoredKeys.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/registry/ZoneController.h"
#include "game/clinic/stations/GetAnimalZone.h"

namespace {

constexpr const char* kPlayerServiceCountKey =
    Korvan::GameData::PPSave::StoredKeys::kPlayerServicedCount;

// Standing at the transform and facing the way it faces: one unit ahead along its forward axis.
Korvan::Types::MoveTargetPoint FacingAlong(const engine::Transform& transform) {
    const glm::vec3 position = transform.GetPosition();
    return Korvan::Types::MoveTargetPoint(position, position + transform.Forward());
}

}  // namespace

VisitorQueueController::VisitorQueueController() = default;
VisitorQueueController::VisitorQueueController(const VisitorQueueController& other) = default;
VisitorQueueController::~VisitorQueueController() = default;

void VisitorQueueController::Init(ZoneController& zoneController) {
    engine::Log& log = GetScene().GetLog();
    if (*_isInited) {
        log.Warning("VisitorQueueController::Init called again: the spawner runs already");
        return;
    }
    ::GetAnimalZone* reception = zoneController.GetAnimalZone();
    if (reception == nullptr) {
        log.Error(
            "VisitorQueueController::Init: the zone registry has no reception desk, so no "
            "visitor can queue; the spawner stays idle");
        return;
    }
    _isInited = true;
    _zoneController = engine::MakeHandle(zoneController);
    _playerServiceCount = std::make_unique<IntPlayerPrefsHandler>(
        GetScene().GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>(),
        kPlayerServiceCountKey, 0);

    if (awaitZone != nullptr) {
        awaitZone->Init();
    }
    if (spawnVisitorZone != nullptr) {
        spawnVisitorZone->Init();
    }
    if (completePosition != nullptr) {
        _completePosition = FacingAlong(*completePosition);
    } else {
        // Visitors still need somewhere to walk out to, or they would stand at the desk.
        log.Error(
            "VisitorQueueController: completePosition is not set in the scene; paid visitors "
            "leave towards the spawner itself");
        _completePosition = FacingAlong(GetTransform());
    }

    // The desk is known before the burst, whose first visitor is made right here.
    _subscribedReception = engine::MakeHandle(*reception);
    _startSpawnRoutine = StartRoutine(StartSpawnVisitorRoutine());
    _lowVisitorsSubscription = reception->OnLowVisitors.Subscribe([this] { SpawnVisitor(); });
    _receptionedSubscription = reception->OnReceptionedVisitor.Subscribe(
        [this](VisitorController& visitor) { ReceptionedVisitor(visitor); });
    _spawnRoutine = StartRoutine(SpawnVisitorRoutine());
}

void VisitorQueueController::SetAwailableSpawn(std::span<const ::QueueSpawn> queueSpawn,
                                               CareId awailableCare) {
    _queueSpawn = std::vector<::QueueSpawn>(queueSpawn.begin(), queueSpawn.end());
    _awailableCare = awailableCare;
}

void VisitorQueueController::ReceptionedVisitor(VisitorController& visitorController) {
    const MoveTargetPoint awaitPosition = awaitZone != nullptr
                                              ? awaitZone->GetRandomPosition()
                                              : FacingAlong(visitorController.GetTransform());
    const ZoneController* zones = _zoneController->Get();
    ::MoneyZone* moneyZone = zones != nullptr ? zones->MoneyZone() : nullptr;
    if (moneyZone == nullptr) {
        GetScene().GetLog().Error(
            "VisitorQueueController::ReceptionedVisitor: the zone registry has no cash desk; "
            "the served visitor cannot wait to pay and stays where it is");
        return;
    }
    visitorController.BeginAwaitPet(awaitPosition, *moneyZone);
}

void VisitorQueueController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(visitorPrefab);
    map.Remap(baseVisitor);
    map.Remap(completePosition);
    map.Remap(spawnVisitorZone);
    map.Remap(awaitZone);
}

void VisitorQueueController::OnDestroy() {
    Unsubscribe();
}

VisitorController* VisitorQueueController::SpawnVisitor() {
    engine::Log& log = GetScene().GetLog();
    // A visitor always brings a pet, and its kind is drawn from the settings: with none to
    // draw from, making the visitor would give it nothing to hand over.
    if (_queueSpawn->empty()) {
        log.Warning(
            "VisitorQueueController: the spawn settings name no pet kind; no visitor is made");
        return nullptr;
    }
    if (visitorPrefab == nullptr) {
        log.Error(
            "VisitorQueueController: visitorPrefab is not set in the scene; no visitor "
            "is made");
        return nullptr;
    }
    ::GetAnimalZone* reception = Reception();
    if (reception == nullptr) {
        return nullptr;
    }

    const MoveTargetPoint spawnPoint = spawnVisitorZone != nullptr
                                           ? spawnVisitorZone->GetRandomPosition()
                                           : FacingAlong(GetTransform());
    engine::GameObject& copy =
        GetScene().Instantiate(visitorPrefab->GetGameObject(), spawnPoint.MovePosition,
                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f), baseVisitor);
    copy.GetTransform().LookAt(spawnPoint.LookTarget, glm::vec3(0.0f, 1.0f, 0.0f));
    VisitorController* visitor = copy.GetComponent<VisitorController>();

    CareId care = *_awailableCare;
    if (care == CareId::All) {
        care = static_cast<CareId>(GetScene().GetRandom().Range(
            static_cast<int>(CareId::Washing), static_cast<int>(CareId::Healing) + 1));
    }
    visitor->Init(this, **_completePosition, *_queueSpawn, care, **_playerServiceCount);
    // Hidden at the exit, the visitor and the pet in its arms are past every use: nothing
    // reaches them again. Kept, they would pile up without end over a long session, each
    // frame walking past more of them, so the spawner that made them frees them (the engine
    // does it at the end of the frame, after every routine of theirs has had its say).
    visitor->OnCompleteVisitor.Subscribe(
        [](VisitorController& gone) { gone.GetScene().Destroy(gone.GetGameObject()); });
    _spawnedVisitors = *_spawnedVisitors + 1;
    reception->QueueVisitor(*visitor);
    return visitor;
}

engine::Routine VisitorQueueController::StartSpawnVisitorRoutine() {
    engine::Random& random = GetScene().GetRandom();
    int spawned = 0;
    while (true) {
        // The bound is drawn anew before every spawn, so the burst's size is not uniform.
        const int bound = random.Range(kMinStartVisitors, kMaxStartVisitors + 1);
        if (spawned >= bound) {
            co_return;
        }
        SpawnVisitor();
        co_await engine::WaitForSeconds(random.Range(kMinStartDelay, kMaxStartDelay));
        ++spawned;
    }
}

engine::Routine VisitorQueueController::SpawnVisitorRoutine() {
    engine::Random& random = GetScene().GetRandom();
    while (true) {
        const int seconds = random.Range(kMinSpawnSeconds, kMaxSpawnSeconds + 1);
        co_await engine::WaitForSeconds(static_cast<float>(seconds));
        ::GetAnimalZone* reception = Reception();
        if (reception == nullptr) {
            co_return;
        }
        if (!reception->IsMaxQueue()) {
            SpawnVisitor();
        }
    }
}

void VisitorQueueController::Unsubscribe() {
    if (::GetAnimalZone* reception = Reception()) {
        reception->OnLowVisitors.Unsubscribe(*_lowVisitorsSubscription);
        reception->OnReceptionedVisitor.Unsubscribe(*_receptionedSubscription);
    }
    _subscribedReception = engine::Handle<::GetAnimalZone>();
    _lowVisitorsSubscription = 0;
    _receptionedSubscription = 0;
}
