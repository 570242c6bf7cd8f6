#pragma once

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
#include "game/actors/people/BasePeople.h"
#include "game/actors/visitors/QueueSpawn.h"

namespace engine {
class CloneMap;
class GameObject;
class NavCut;
}  // namespace engine

namespace Game::People::Module {
class PathfindingMoveModule;
}  // namespace Game::People::Module

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

class BaseAnimal;
class IVisitorCashDesk;
class VisitorQueueController;

// A customer: arrives with one pet in its arms, stands in the reception line, hands the
// pet over, waits at a waiting place until the pet has had all its procedures, walks to the
// pet and takes it back, stands in the cash desk's line, leaves one banknote there and
// walks out, where it is hidden for good (with its pet); it never destroys itself (the
// spawner that made it frees it then).
//
// The visitor decides nothing about where to go: the lines, the spawner and the cash desk
// call it, and its own routines only wait for its pet and for the cash desk. While it
// stands after a walk its navMeshCut is on, so other people path around it; every order to
// walk switches the cut off first, so that its own path starts on open mesh. A walk on its
// own road (to the waiting place, to the pet, out) that ends short of its place, with no
// way there yet or people in it, is walked again a moment later until it gets there; the
// lines keep their visitors at their places themselves (VisitorQueueModule).
//
// The spawner instantiates the template and calls Init once, at once.
class VisitorController final : public engine::Cloneable<VisitorController, BasePeople> {
public:
    using MoveTargetPoint = Korvan::Types::MoveTargetPoint;
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;
    using PathfindingMoveModule = Game::People::Module::PathfindingMoveModule;

    // Seconds a visitor whose walk ended short of where it was going (no way there yet, or
    // people in the way) waits before it walks again.
    static constexpr float kRetryDelay = 1.0f;

    // Sets the visitor up: male or female at even odds, a sad face, random clothes, the
    // outline; creates its pet from a template of a kind drawn from queueSpawn, needing
    // requireCare, and puts it in its arms without taking it up (the pet's InHand stays
    // false); wires the mover's events to the walk animation and the cut.
    // completePosition is the exit it leaves by. queueController is the spawner that made
    // it; nothing uses it. playerServiceCount is the stored count of served pets, handed
    // to the pet; it must outlive the visitor.
    void Init(VisitorQueueController* queueController, const MoveTargetPoint& completePosition,
              std::span<const QueueSpawn> queueSpawn, CareId requireCare,
              IntPlayerPrefsHandler& playerServiceCount);
    // Walks to a place in a line (or anywhere): the cut goes off, the mover gets the target.
    void MoveToPosition(const MoveTargetPoint& position);
    // First in a line: walks to the service point and shows the pet's care effect.
    void SetReadyToService(const MoveTargetPoint& servicePosition);
    // Served at the reception: walks to the waiting place with a neutral face and waits for
    // its pet's procedures; then collects the pet and joins moneyZone's line. The desk must
    // outlive the wait (it lives as long as the scene). A second call starts the wait over.
    void BeginAwaitPet(const MoveTargetPoint& awaitPosition, IVisitorCashDesk& moneyZone);
    // The cash desk's turn: lays the banknote down for moneyZone, then walks out. The
    // routine returned ends once the money lies on the desk (0.4 s after the note), while
    // the visitor is still walking away; the desk's payment loop awaits it. It also ends if
    // the visitor can no longer pay (hidden or destroyed meanwhile), so the desk never
    // waits on a visitor that is gone.
    engine::Routine PaymentForServices(IVisitorCashDesk& moneyZone);

    // The visitor's own pet, wherever it is now (other code reaches it through the
    // inventory: GetInventory, Animal); null for a visitor that brought none.
    BaseAnimal* Pet() const { return _state->_pet.Get(); }
    // The exit given by Init; none before Init.
    const std::optional<MoveTargetPoint>& CompletePosition() const {
        return _state->_completePosition;
    }
    // The banknotes are on the desk (false from Init until then).
    bool IsCompletePayment() const { return _state->_completePayment; }

    // Raised when the visitor has reached the exit, just before it is hidden.
    engine::Event<VisitorController&> OnCompleteVisitor;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Settings, set per instance in the scene (on the visitor template).
    // The visitor's mover, on the same object (non-owning, must be set).
    PathfindingMoveModule* moveModule = nullptr;
    // The pet templates a visitor may bring, a BaseAnimal on each template's root
    // (non-owning; should hold at least one of every kind the spawn settings name).
    std::vector<BaseAnimal*> animalsPrefabs;
    // The banknote template the visitor lays down at the cash desk (non-owning, must be set).
    engine::GameObject* moneyPrefab = nullptr;
    // Cuts the standing visitor's footprint out of the mesh (non-owning; null cuts nothing).
    engine::NavCut* navMeshCut = nullptr;

protected:
    // A visitor's arms need no reaction of their own.
    void OnSetInventory(BaseAnimal& animal) override;
    void OnGetInventory(BaseAnimal* animal) override;

private:
    // Banknotes a visitor lays down when it pays.
    static constexpr int _moneyToSpend = 1;

    // The template for a pet of a kind drawn from queueSpawn; null when there is none.
    BaseAnimal* GetAnimalPrefab(std::span<const QueueSpawn> queueSpawn);
    void SetNavMeshCut(bool enabled);
    engine::Routine AwaitBehaviourRoutine(MoveTargetPoint awaitPosition,
                                          IVisitorCashDesk* moneyZone);
    engine::Routine PaymentForServicesRoutine(IVisitorCashDesk* moneyZone);
    // Walks to the place (the cut off) until a walk gets there or ends within closeEnough
    // (units, on the ground) of it: one given up farther off, with no way there yet or
    // people in it, is asked for again kRetryDelay later.
    engine::Routine WalkToRoutine(MoveTargetPoint place, float targetAvoidance, float closeEnough);
    // The latest walk ended short of its place, and no other is under way.
    bool HasGivenUpWalk() const;
    // The exit is reached: tells the listeners, then hides the visitor and its pet.
    void DestroyVisitor();

    // Run-time state, made by Init: a copy of the template starts without any.
    struct VisitorState {
        engine::Handle<BaseAnimal> _pet;
        std::optional<MoveTargetPoint> _completePosition;
        bool _completePayment = false;
        engine::RoutineHandle _awaitRoutine;
        engine::RoutineHandle _paymentRoutine;
        // The mover's events point back here; they go when the visitor goes.
        engine::Handle<PathfindingMoveModule> _subscribedModule;
        engine::SubscriptionId _onStartMove = 0;
        engine::SubscriptionId _onEndMove = 0;
        engine::SubscriptionId _onChangeSpeed = 0;
    };
    engine::NotCloned<VisitorState> _state;
};
