/*
 * Carries a pet through a visit: Init sets its care and anchor, later calls switch its animation,
 * effect and movement, and CompleteAllProcedures closes the service. The effect is a child of the
 * anchor object, so it changes hands by reparenting the anchor. Movement runs on tweens whose
 * callbacks start the next step, so a call that takes the pet over kills them first. Init has to
 * come first because it checks the references that the other methods dereference directly, and
 * stores the served-pets count.
 */
#include "game/actors/animals/BaseAnimal.h"

#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/animals/AnimalAnimationController.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/utils/Extansions.h"
#include "game/services/analytics/MultyAnalyticController.h"

namespace {

constexpr const char* kParticleAnchorName = "ParticlePos";
// Closer than this to the centre, a wandering pet has no way to face and looks at it.
constexpr float kCentreEpsilon = 0.00001f;
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

}  // namespace

void BaseAnimal::Init(CareId needCare, engine::Transform& ownerParticlePosition,
                      IntPlayerPrefsHandler& playerServiceCount) {
    ENGINE_ASSERT(animations != nullptr,
                  "BaseAnimal::Init: the pet template's animations is not set in the scene");
    ENGINE_ASSERT(particlePlace != nullptr,
                  "BaseAnimal::Init: the pet template's particlePlace is not set in the scene");
    _playerServiceCount = &playerServiceCount;
    _isCompleteProcedures = false;
    _requiredCare = needCare;
    // Kept apart from _requiredCare, which CompleteCare clears, so that the stage finish can still
    // name the care the pet came for.
    _startRequiredCare = needCare;
    _takeRange = kDefaultTakeRange;

    // A pet set up a second time keeps its one anchor rather than leaving the first one
    // behind under its former owner.
    AttachAnchor(ownerParticlePosition);

    DestroyParticles();
    OnInit();
}

void BaseAnimal::ShowRequireCareParticles(bool show) {
    if (!show) {
        DestroyParticles();
        return;
    }
    if (_requiredCare == CareId::Healing) {
        CreateParticles(healingParticle);
    } else if (_requiredCare == CareId::Washing) {
        CreateParticles(washingParticle);
    }
}

void BaseAnimal::StartService(bool isPlayer) {
    _playerService = isPlayer;
    if (!isPlayer) {
        return;
    }
    ENGINE_ASSERT(_playerServiceCount != nullptr,
                  "BaseAnimal::StartService before Init: the pet has no served-pets count");
    // Only read here; the count rises in CompleteAllProcedures. A pet received at count 4
    // therefore also finishes as stage 4, unless another player-served pet finishes in between.
    const int level = _playerServiceCount->Value();
    if (MultyAnalyticController* analytics = MultyAnalyticController::InstObj) {
        analytics->StageStart(level, AnalyticsAnimal(), AnalyticsCare());
    } else {
        GetScene().GetLog().Warning(
            "BaseAnimal: no MultyAnalyticController is registered; the stage start of a "
            "player-served pet is not reported");
    }
}

void BaseAnimal::TakeOnHands(engine::Transform& newParticlePosition) {
    KillTweens();
    _lookTween->Kill();
    _inHand = true;
    animations->OnHandsAnimation();
    if (_requiredCare != CareId::Nothing) {
        ShowRequireCareParticles(true);
    }
    // The effect created above hangs under the anchor, so moving the anchor last carries it along
    // to the holder.
    AttachAnchor(newParticlePosition);
}

void BaseAnimal::GiveFromHand() {
    _inHand = false;
    AttachAnchor(*particlePlace);
}

void BaseAnimal::MoveToPosition(const MoveTargetPoint& endPoint, std::function<void()> onComplete) {
    KillTweens();
    animations->SleepAnimation();

    engine::Transform& self = GetTransform();
    const float height = self.GetPosition().y;
    const glm::vec3 target{endPoint.MovePosition.x, height, endPoint.MovePosition.z};
    // Both points take the pet's own height, so it neither climbs nor tilts. A pet at (0, 0.5, 0)
    // sent to (3, 0, 4) heads for (3, 0.5, 4), 5 units away, which takes 5 s at kMoveSpeed.
    const glm::vec3 look{endPoint.LookTarget.x, height, endPoint.LookTarget.z};
    auto& tweens = GetScene().GetModule<engine::TweenManager>();
    _moveTween = tweens.Move(self, target, kMoveSpeed)
                     .SetSpeedBased()
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([this, onComplete = std::move(onComplete)] {
                         // The state is set before the caller's action runs, so an action that
                         // starts another animation has the last word.
                         animations->OnHandsAnimation();
                         if (onComplete) {
                             onComplete();
                         }
                     });
    _lookTween = tweens.LookAt(self, look, kLookDuration, engine::LookAxis::Free, kWorldUp);
}

void BaseAnimal::Care() {
    animations->TakeCareAnimation();
    DestroyParticles();
}

void BaseAnimal::CompleteCare() {
    KillTweens();
    // The hook runs before the care is cleared, so RequiredCare still returns the finished care
    // inside it.
    OnCompleteCare(_requiredCare);
    _requiredCare = CareId::Nothing;
}

void BaseAnimal::Idle() {
    animations->OnHandsAnimation();
}

void BaseAnimal::Eat() {
    animations->EatAnimation();
}

// Each leg is a MoveToPosition whose completion starts a pause, and the end of the pause calls
// this method again with the same centre and radius.
void BaseAnimal::RunInArea(engine::Transform& center, float radius) {
    engine::Random& random = GetScene().GetRandom();
    const glm::vec3 centre = Korvan::Extansions::GetXZPosition(center);
    // All three components are drawn, though the move keeps the pet's height: the legs fall
    // denser towards the centre than an even spread over the disc would.
    const glm::vec3 target = centre + random.InsideUnitSphere() * radius;
    const glm::vec3 position = GetTransform().GetPosition();
    glm::vec3 look = centre;
    // Normalizing a zero-length vector would give NaN, hence the distance test. Otherwise the look
    // point lies one unit beyond the centre as seen from the pet: with the centre at the origin
    // and the pet at (4, 0, 3), it is (-0.8, 0, -0.6).
    if (glm::distance(position, centre) > kCentreEpsilon) {
        look = centre + glm::normalize(centre - position);
    }

    // The callbacks run seconds later, when a plain reference to the centre could dangle; the
    // handle gives null instead, and no further leg starts.
    const engine::Handle<engine::GameObject> area = center.GetGameObject().GetHandle();
    MoveToPosition(MoveTargetPoint(target, look), [this, area, radius] {
        const float pause = GetScene().GetRandom().Range(kMinAwait, kMaxAwait);
        _awaitTween = GetScene()
                          .GetModule<engine::TweenManager>()
                          .Sequence()
                          .AppendInterval(pause)
                          .AppendCallback([this, area, radius] {
                              if (engine::GameObject* centreObject = area.Get()) {
                                  RunInArea(centreObject->GetTransform(), radius);
                              }
                          })
                          .SetLink(GetGameObject());
    });
}

void BaseAnimal::Sleep() {
    CreateParticles(sleepingParticle);
    animations->SleepAnimation();
    OnSleep();
}

void BaseAnimal::CompleteAllProcedures(float takeRange) {
    _takeRange = takeRange;
    _isCompleteProcedures = true;
    animations->OnHandsAnimation();
    if (_playerService) {
        ENGINE_ASSERT(_playerServiceCount != nullptr,
                      "BaseAnimal::CompleteAllProcedures before Init: the pet has no "
                      "served-pets count");
        const int level = _playerServiceCount->Value();
        // The old value stays in level for the report: at count 7 the store gets 8 and the finish
        // is sent as 7. A plain + 1 would overflow at the largest int.
        _playerServiceCount->Value(Korvan::Extansions::SaturatingAdd(level, 1));
        if (MultyAnalyticController* analytics = MultyAnalyticController::InstObj) {
            analytics->StageFinish(level, AnalyticsAnimal(), AnalyticsCare());
        } else {
            GetScene().GetLog().Warning(
                "BaseAnimal: no MultyAnalyticController is registered; the stage finish of a "
                "player-served pet is not reported");
        }
    }
    // Removes the sleeping effect that Sleep put up, before the hook sees the finished pet.
    DestroyParticles();
    OnCompleteAllProcedures();
}

// Covers the references set in the scene. The served-pets count is shared by all pets, so it needs
// no remapping.
void BaseAnimal::RemapReferences(const engine::CloneMap& map) {
    map.Remap(animations);
    map.Remap(particlePlace);
    map.Remap(washingParticle);
    map.Remap(healingParticle);
    map.Remap(sleepingParticle);
}

void BaseAnimal::OnDestroy() {
    // While held, the anchor lives under the holder's model, outside this pet's tree; it
    // would be left floating there with its effect.
    if (engine::GameObject* anchor = _particlePosition->Get()) {
        GetScene().Destroy(*anchor);
    }
}

void BaseAnimal::CreateParticles(const engine::GameObject* particleTemplate) {
    // Comes before the null test, so a missing template still clears the old effect: a pet without
    // a sleepingParticle loses its care effect when it goes to sleep.
    DestroyParticles();
    if (particleTemplate == nullptr) {
        return;
    }
    engine::GameObject& effect = GetScene().Instantiate(*particleTemplate, &Anchor());
    effect.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    _currentParticle = effect.GetHandle();
}

void BaseAnimal::DestroyParticles() {
    if (engine::GameObject* effect = _currentParticle->Get()) {
        GetScene().Destroy(*effect);
    }
    // Cleared at once, because a destroyed object can stay pending for a while; CurrentParticle
    // reads null straight away and a second call does nothing.
    _currentParticle = engine::Handle<engine::GameObject>();
}

engine::Transform& BaseAnimal::Anchor() {
    // An anchor waiting to be destroyed counts as gone, since anything attached to it would be
    // destroyed with it.
    if (engine::GameObject* anchor = _particlePosition->Get();
        anchor != nullptr && !anchor->IsDestroyPending()) {
        return anchor->GetTransform();
    }
    // Made at Init, or again after it went with the model of a holder that was destroyed.
    engine::Transform& home = particlePlace != nullptr ? *particlePlace : GetTransform();
    engine::GameObject& created = GetScene().CreateObject(kParticleAnchorName, &home);
    _particlePosition = created.GetHandle();
    return created.GetTransform();
}

void BaseAnimal::AttachAnchor(engine::Transform& parent) {
    engine::Transform& anchor = Anchor();
    anchor.SetParent(&parent, false);
    anchor.SetLocalPosition(glm::vec3(0.0f));
    // glm's quaternion constructor takes w first, so this is the identity; with the zero position
    // it puts the anchor exactly on its new parent, whatever pose it had before.
    anchor.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Both have to go: the move's completion starts the pause and the pause starts the next move, so
// either one left running would keep the pet wandering.
void BaseAnimal::KillTweens() {
    _awaitTween->Kill();
    _moveTween->Kill();
}

std::string BaseAnimal::AnalyticsAnimal() const {
    // Dogs, pigs and rabbits all report "dog".
    return animalType == ::AnimalType::Cat ? "cat" : "dog";
}

std::string BaseAnimal::AnalyticsCare() const {
    // A pet spawned needing nothing reports "healing".
    return _startRequiredCare == CareId::Washing ? "washing" : "healing";
}
