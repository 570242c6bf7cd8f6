#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/actors/animals/CareId.h"
#include "game/actors/movement/MoveTargetPoint.h"
#include "game/actors/visitors/QueueSpawn.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

class GetAnimalZone;
class RandomPositionGetterObject;
class VisitorController;
class ZoneController;

// The visitor spawner: it creates every visitor of the game, each with a pet of a kind and a
// care that the spawn settings allow at the moment (the tutorial sets them per step), puts
// it into the reception line and sends it to a waiting place once the desk has taken its
// pet. Visitors come three ways, all on the engine clock:
//  - a burst of 3 to 5 when the spawner starts, 0.7 to 1.5 s apart, whatever the line holds
//    (those that do not fit wait in the line's overflow);
//  - one whenever the reception line reports it has grown short (OnLowVisitors);
//  - one every 20 to 39 whole seconds while the line has room; a skipped one is not made up.
//
// A visitor that has paid and reached the exit is destroyed with its pet at the end of that
// frame (the visitor itself only hides), so the clinic does not grow with every visitor it
// has ever had.
//
// The start-up sequence calls Init once; the tutorial sets the spawn settings before that and
// at every step. Each visitor is handed the stored count of served pets, which must outlive
// it: the spawner keeps it for as long as the scene runs.
class VisitorQueueController final : public engine::Cloneable<VisitorQueueController> {
public:
    using MoveTargetPoint = Korvan::Types::MoveTargetPoint;
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;

    // The start-up burst: a bound drawn from this range (both ends included) before every
    // spawn, so the burst holds 3, 4 or 5 visitors with odds 1/3, 4/9, 2/9.
    static constexpr int kMinStartVisitors = 3;
    static constexpr int kMaxStartVisitors = 5;
    // Seconds between two visitors of the burst: a real drawn from this range.
    static constexpr float kMinStartDelay = 0.7f;
    static constexpr float kMaxStartDelay = 1.5f;
    // Seconds between two regular spawn attempts: a whole number drawn from this range (both
    // ends included).
    static constexpr int kMinSpawnSeconds = 20;
    static constexpr int kMaxSpawnSeconds = 39;

    VisitorQueueController();
    VisitorQueueController(const VisitorQueueController& other);
    ~VisitorQueueController() override;

    // Opens the stored count of served pets ("PlayerServicedCount"), brings both position
    // getters up, starts the burst, listens to the reception desk and starts the regular
    // spawns. The registry must be initialised. Once started, further calls do nothing but
    // warn; a registry without a reception desk starts nothing (an error in the log), and a
    // later call with one starts the spawner.
    void Init(ZoneController& zoneController);
    // Replaces the spawn settings: the pet kinds new visitors may bring and the care their
    // pets need (All: washing or healing, drawn per visitor). Visitors already made keep
    // theirs. With no pet kind no visitor can be made, so spawns are skipped (with a
    // warning) until a setting with one arrives.
    void SetAwailableSpawn(std::span<const ::QueueSpawn> queueSpawn, CareId awailableCare);
    // The reception desk has taken this visitor's pet: it goes to a waiting place drawn from
    // awaitZone and waits for its pet there, then pays at the registry's cash desk.
    void ReceptionedVisitor(VisitorController& visitorController);

    // The spawn settings in force.
    const std::vector<::QueueSpawn>& QueueSpawn() const { return *_queueSpawn; }
    CareId AwailableCare() const { return *_awailableCare; }
    // Visitors made since Init, >= 0.
    int SpawnedVisitors() const { return *_spawnedVisitors; }
    // Init has run.
    bool IsInited() const { return *_isInited; }

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Settings, set per instance in the scene.
    // The visitor to instantiate, a component of a template's root (non-owning, must be set).
    VisitorController* visitorPrefab = nullptr;
    // The parent of every visitor (non-owning; null leaves them at the scene's root).
    engine::Transform* baseVisitor = nullptr;
    // The exit where paid visitors leave: its position, facing one unit ahead along its
    // forward axis (non-owning, must be set).
    engine::Transform* completePosition = nullptr;
    // Where new visitors appear and which way they face (non-owning, must be set).
    RandomPositionGetterObject* spawnVisitorZone = nullptr;
    // Where served visitors wait for their pets (non-owning; without it a served visitor
    // waits where it stands).
    RandomPositionGetterObject* awaitZone = nullptr;

private:
    // Makes one visitor and puts it into the reception line; null when it cannot (no spawn
    // settings, no template, no desk), with the reason in the log.
    VisitorController* SpawnVisitor();
    engine::Routine StartSpawnVisitorRoutine();
    engine::Routine SpawnVisitorRoutine();
    // The desk the spawner listens to, or null once it is gone.
    ::GetAnimalZone* Reception() const { return _subscribedReception->Get(); }
    void Unsubscribe();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<std::unique_ptr<IntPlayerPrefsHandler>> _playerServiceCount;
    engine::NotCloned<std::optional<MoveTargetPoint>> _completePosition;
    engine::NotCloned<bool> _isInited;
    engine::NotCloned<engine::Handle<ZoneController>> _zoneController;
    engine::NotCloned<std::vector<::QueueSpawn>> _queueSpawn;
    engine::NotCloned<CareId> _awailableCare;
    engine::NotCloned<int> _spawnedVisitors;
    engine::NotCloned<engine::RoutineHandle> _startSpawnRoutine;
    engine::NotCloned<engine::RoutineHandle> _spawnRoutine;
    // The desk whose events point back here; they go when the spawner goes.
    engine::NotCloned<engine::Handle<::GetAnimalZone>> _subscribedReception;
    engine::NotCloned<engine::SubscriptionId> _lowVisitorsSubscription;
    engine::NotCloned<engine::SubscriptionId> _receptionedSubscription;
};
