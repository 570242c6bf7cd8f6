#include "game/actors/visitors/VisitorController.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/math/GroundPlane.h"
#include "engine/nav/NavCut.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/Wait.h"
#include "game/actors/animals/AnimalType.h"
#include "game/actors/animals/BaseAnimal.h"
#include "game/actors/movement/PathfindingMoveModule.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/FaceController.h"
#include "game/actors/people/InventoryController.h"
#include "game/actors/visitors/IVisitorCashDesk.h"
#include "game/base/utils/Extansions.h"

namespace {

constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Seconds of the short pauses on the visitor's road.
constexpr float kShortPause = 0.1f;
constexpr float kTakePause = 0.3f;
constexpr float kPaidPause = 0.3f;
// Units beyond its take range from which a visitor held up on the way takes its pet.
constexpr float kNearPet = 2.0f;
// Seconds over which the face changes.
constexpr float kNeitralTime = 1.0f;
constexpr float kHappyTime = 0.5f;

// The pet kind a spawn setting names; none for a value outside the four kinds, which then
// does not filter the templates.
std::optional<AnimalType> KindOf(QueueSpawn spawn) {
    switch (spawn) {
        case QueueSpawn::Cat:
            return AnimalType::Cat;
        case QueueSpawn::Dog:
            return AnimalType::Dog;
        case QueueSpawn::Rabbit:
            return AnimalType::Rabbit;
        case QueueSpawn::Pig:
            return AnimalType::Pig;
    }
    return std::nullopt;
}

}  // namespace

void VisitorController::Init(VisitorQueueController* /*queueController*/,
                             const MoveTargetPoint& completePosition,
                             std::span<const QueueSpawn> queueSpawn, CareId requireCare,
                             IntPlayerPrefsHandler& playerServiceCount) {
    ENGINE_ASSERT(moveModule != nullptr,
                  "VisitorController::Init: moveModule is not set on the visitor template");
    engine::Random& random = GetScene().GetRandom();
    BasePeople::Init(random.Range(0, 2) == 0);

    VisitorState& state = *_state;
    state._completePayment = false;
    AnimationController& model = *GetAnimationController();
    model.Face().Sad(0.0f);
    model.RandomizeClothes();
    model.CompleteInit();

    state._completePosition = completePosition;

    if (!animalsPrefabs.empty()) {
        if (BaseAnimal* prefab = GetAnimalPrefab(queueSpawn)) {
            engine::GameObject& copy = GetScene().Instantiate(
                prefab->GetGameObject(), GetTransform().GetPosition(), kNoRotation);
            BaseAnimal* pet = copy.GetComponent<BaseAnimal>();
            ENGINE_ASSERT(pet != nullptr,
                          "VisitorController::Init: a pet template has no BaseAnimal on its root");
            state._pet = engine::MakeHandle(*pet);
            pet->Init(requireCare, *model.ParticlePosition(), playerServiceCount);
            // In the arms, not taken up: the pet stays "not in hand" until the visitor
            // collects it at the end.
            GetInventoryController()->SetItem(*pet);
        }
    }

    moveModule->Init();
    state._subscribedModule = engine::MakeHandle(*moveModule);
    state._onStartMove =
        moveModule->OnStartMove.Subscribe([this] { GetAnimationController()->SetMove(true); });
    state._onEndMove = moveModule->OnEndMove.Subscribe([this] {
        GetAnimationController()->SetMove(false);
        SetNavMeshCut(true);
    });
    state._onChangeSpeed = moveModule->OnChangeSpeed.Subscribe(
        [this](float speed) { GetAnimationController()->SetSpeed(speed); });
}

void VisitorController::MoveToPosition(const MoveTargetPoint& position) {
    SetNavMeshCut(false);
    moveModule->SetTarget(position, 0.0f);
}

void VisitorController::SetReadyToService(const MoveTargetPoint& servicePosition) {
    MoveToPosition(servicePosition);
    // A visitor without a pet has no effect to show.
    if (BaseAnimal* pet = Pet()) {
        pet->ShowRequireCareParticles(true);
    }
}

void VisitorController::BeginAwaitPet(const MoveTargetPoint& awaitPosition,
                                      IVisitorCashDesk& moneyZone) {
    MoveToPosition(awaitPosition);
    GetAnimationController()->Face().Neitral(kNeitralTime);
    StopRoutine(_state->_awaitRoutine);
    _state->_awaitRoutine = StartRoutine(AwaitBehaviourRoutine(awaitPosition, &moneyZone));
}

engine::Routine VisitorController::PaymentForServices(IVisitorCashDesk& moneyZone) {
    if (!_state->_paymentRoutine.IsRunning()) {
        _state->_paymentRoutine = StartRoutine(PaymentForServicesRoutine(&moneyZone));
    }
    // The visitor's own routine stops if the visitor is hidden or destroyed before the
    // money is down; the desk is let go then rather than kept waiting for ever, its line
    // blocked.
    const engine::RoutineWait paid = engine::Until([self = engine::MakeHandle(*this)] {
        const VisitorController* visitor = self.Get();
        return visitor == nullptr || visitor->_state->_completePayment ||
               !visitor->_state->_paymentRoutine.IsRunning();
    });
    co_await paid;
}

void VisitorController::RemapReferences(const engine::CloneMap& map) {
    BasePeople::RemapReferences(map);
    map.Remap(moveModule);
    for (BaseAnimal*& prefab : animalsPrefabs) {
        map.Remap(prefab);
    }
    map.Remap(moneyPrefab);
    map.Remap(navMeshCut);
}

void VisitorController::OnDestroy() {
    VisitorState& state = *_state;
    if (PathfindingMoveModule* module = state._subscribedModule.Get()) {
        module->OnStartMove.Unsubscribe(state._onStartMove);
        module->OnEndMove.Unsubscribe(state._onEndMove);
        module->OnChangeSpeed.Unsubscribe(state._onChangeSpeed);
    }
    state._subscribedModule = {};
}

void VisitorController::OnSetInventory(BaseAnimal& /*animal*/) {}

void VisitorController::OnGetInventory(BaseAnimal* /*animal*/) {}

BaseAnimal* VisitorController::GetAnimalPrefab(std::span<const QueueSpawn> queueSpawn) {
    engine::Random& random = GetScene().GetRandom();
    // No spawn settings at all, or a value outside the four kinds: any template will do.
    std::optional<AnimalType> kind;
    if (!queueSpawn.empty()) {
        kind = KindOf(Korvan::Extansions::GetRandonElement(random, queueSpawn));
    }
    std::vector<BaseAnimal*> candidates;
    for (BaseAnimal* prefab : animalsPrefabs) {
        if (prefab != nullptr && (!kind.has_value() || prefab->AnimalType() == *kind)) {
            candidates.push_back(prefab);
        }
    }
    if (candidates.empty() && kind.has_value()) {
        // A visitor with no pet cannot finish its road; one of another kind can.
        GetScene().GetLog().Warning(
            "VisitorController: the visitor template has no pet of kind " +
            std::to_string(static_cast<int>(*kind)) +
            " that the spawn settings ask for; the visitor brings a pet of another kind");
        for (BaseAnimal* prefab : animalsPrefabs) {
            if (prefab != nullptr) {
                candidates.push_back(prefab);
            }
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    return Korvan::Extansions::GetRandonElement(random, candidates);
}

void VisitorController::SetNavMeshCut(bool enabled) {
    if (navMeshCut != nullptr) {
        navMeshCut->SetEnabled(enabled);
    }
}

engine::Routine VisitorController::AwaitBehaviourRoutine(MoveTargetPoint awaitPosition,
                                                         IVisitorCashDesk* moneyZone) {
    const engine::Handle<BaseAnimal> pet = _state->_pet;
    if (pet) {
        // Meanwhile a walk to the waiting place that did not get there (people in the way)
        // is asked for again, so that nobody waits for hours in a doorway.
        for (;;) {
            const engine::RoutineWait procedures = engine::Until(
                [this, pet] { return !pet || pet->IsCompleteProcedures() || HasGivenUpWalk(); });
            co_await procedures;
            if (!pet || pet->IsCompleteProcedures()) {
                break;
            }
            co_await engine::WaitForSeconds(kRetryDelay);
            if (HasGivenUpWalk() && !pet->IsCompleteProcedures()) {
                MoveToPosition(awaitPosition);
            }
        }
    } else {
        co_await engine::WaitForSeconds(kShortPause);
    }

    // A pet destroyed meanwhile (nothing in the game does that) leaves nothing to collect:
    // the visitor goes to pay all the same rather than wait for ever.
    if (pet) {
        // Aimed where the pet is now; a pet that wanders on is taken wherever it is once
        // the walk is over.
        // Held up near it (by people waiting for the place the pet takes up, say), the
        // visitor takes it from there: waiting for them to go would wait for ever.
        const glm::vec3 at = pet->GetTransform().GetPosition();
        co_await WalkToRoutine(MoveTargetPoint(at, at), pet->TakeRange(),
                               pet->TakeRange() + kNearPet);

        if (pet && Animal() != pet.Get()) {
            SetInventory(*pet);
        }
        co_await engine::WaitForSeconds(kTakePause);
        GetAnimationController()->Face().Happy(kHappyTime);
        co_await engine::WaitForSeconds(kShortPause);
    }

    moneyZone->EnqueueVisitor(*this);
}

engine::Routine VisitorController::PaymentForServicesRoutine(IVisitorCashDesk* moneyZone) {
    for (int note = 0; note < _moneyToSpend; ++note) {
        // A visitor without a pet lays its note down where it stands.
        BaseAnimal* pet = Pet();
        engine::Transform& at = pet != nullptr ? pet->GetTransform() : GetTransform();
        if (moneyPrefab != nullptr) {
            engine::GameObject& money =
                GetScene().Instantiate(*moneyPrefab, at.GetPosition(), kNoRotation);
            moneyZone->AddVisitorMoney(money, at, glm::vec3(0.0f));
        } else {
            GetScene().GetLog().Error(
                "VisitorController: moneyPrefab is not set on the visitor template; the "
                "visitor pays without a banknote");
        }
        co_await engine::WaitForSeconds(kShortPause);
    }
    co_await engine::WaitForSeconds(kPaidPause);
    _state->_completePayment = true;

    ENGINE_ASSERT(_state->_completePosition.has_value(),
                  "VisitorController: a visitor paid before Init gave it an exit");
    co_await WalkToRoutine(*_state->_completePosition, 0.0f, 0.0f);
    DestroyVisitor();
}

engine::Routine VisitorController::WalkToRoutine(MoveTargetPoint place, float targetAvoidance,
                                                 float closeEnough) {
    for (;;) {
        SetNavMeshCut(false);
        moveModule->SetTarget(place, targetAvoidance);
        co_await engine::WaitForSeconds(kShortPause);
        const engine::RoutineWait arrived = moveModule->WaitForCompletePath();
        co_await arrived;
        if (moveModule->LastMoveArrived() ||
            engine::GroundDistance(GetTransform().GetPosition(), place.MovePosition) <=
                closeEnough) {
            co_return;
        }
        co_await engine::WaitForSeconds(kRetryDelay);
    }
}

bool VisitorController::HasGivenUpWalk() const {
    return !moveModule->HasMoveUnderWay() && !moveModule->LastMoveArrived();
}

void VisitorController::DestroyVisitor() {
    // Hidden here, with its pet; the spawner that made the visitor destroys both as it hears
    // OnCompleteVisitor (VisitorQueueController::SpawnVisitor), so that a long session does
    // not keep every visitor there ever was.
    OnCompleteVisitor.Invoke(*this);
    GetGameObject().SetActive(false);
}
