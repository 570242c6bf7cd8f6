#pragma once

#include <functional>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/actors/animals/AnimalType.h"
#include "game/actors/animals/CareId.h"
#include "game/actors/movement/MoveTargetPoint.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

class AnimalAnimationController;

// A pet: the thing the whole clinic works on. It never moves on its own initiative; every
// step of its life is a call from its visitor, a carrier or a zone. It keeps what the rest
// of the game reads (the care it still needs, whether its procedures are done, whether
// somebody holds it), shows one floating effect saying what it needs or that it sleeps,
// and reports the start and end of each pet the player serves to analytics.
//
// The effect hangs under a particle anchor, an empty object "ParticlePos" that Init creates
// and that moves between the holder's particle point (while held) and the pet's own
// particlePlace (while put down). The pet knows its holder only as that transform: people
// know pets, pets do not know people.
//
// The anchor and the effect are reached through handles: the anchor sits under somebody
// else's model while the pet is held, so it can go with that model.
class BaseAnimal : public engine::Behaviour {
public:
    using MoveTargetPoint = Korvan::Types::MoveTargetPoint;
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;

    // Speed of MoveToPosition, units per second.
    static constexpr float kMoveSpeed = 1.0f;
    // Seconds MoveToPosition takes to turn the pet to its look point.
    static constexpr float kLookDuration = 0.3f;
    // Seconds a wandering pet stands between two legs: a random real in this range.
    static constexpr float kMinAwait = 1.0f;
    static constexpr float kMaxAwait = 2.0f;
    // TakeRange after Init, units.
    static constexpr float kDefaultTakeRange = 1.0f;

    // Resets the pet for a new visitor: the care it needs (Nothing, Washing or Healing),
    // the anchor under ownerParticlePosition (the visitor's particle point), no effect.
    // playerServiceCount is the stored count of served pets, shared by all pets; it must
    // outlive the pet. Must come before any other operation.
    void Init(CareId needCare, engine::Transform& ownerParticlePosition,
              IntPlayerPrefsHandler& playerServiceCount);
    // False removes the effect. True shows the effect of the outstanding care, replacing
    // the one shown; with no care outstanding it changes nothing.
    void ShowRequireCareParticles(bool show);
    // The pet was handed over at the desk; isPlayer when the player (not an assistant)
    // took it. A player's pet reports a stage start with the stored count as its level.
    void StartService(bool isPlayer);
    // Somebody holds the pet now: ends any move or wander at once (their completion actions
    // do not run), plays "onHands", re-creates the care effect if a care is outstanding and
    // moves the anchor to newParticlePosition (the holder's particle point).
    void TakeOnHands(engine::Transform& newParticlePosition);
    // The pet is put down: the anchor, with any effect on it, goes back to particlePlace.
    void GiveFromHand();
    // Walks the pet on the ground to endPoint's MovePosition (its height kept) at kMoveSpeed
    // in the "sleep" state, turning it to face endPoint's LookTarget meanwhile; on arrival
    // "onHands", then onComplete (may be empty). Ends any move or wander under way first.
    void MoveToPosition(const MoveTargetPoint& endPoint, std::function<void()> onComplete = {});
    // Put on a care station: "takeCare", no effect.
    void Care();
    // The station's action completed: ends any move or wander, tells OnCompleteCare which
    // care was done, and no care is outstanding from then on.
    void CompleteCare();
    // "onHands" without any other change. Nothing in the game calls it.
    void Idle();
    // "eat".
    void Eat();
    // Wanders for ever inside the circle of `radius` units around center, one leg at a time
    // with a pause of kMinAwait..kMaxAwait seconds after each, until TakeOnHands,
    // CompleteCare or a new MoveToPosition ends it. Stops on its own if center is destroyed.
    void RunInArea(engine::Transform& center, float radius);
    // Put in a sleep zone: the sleeping effect, "sleep".
    void Sleep();
    // The resting zone has finished: the visitor may collect the pet from takeRange units
    // (>= 0). "onHands", no effect; a player's pet counts one more served pet and reports a
    // stage finish with the count before it.
    void CompleteAllProcedures(float takeRange);

    // What the rest of the game reads; only the pet itself changes them.
    ::AnimalType AnimalType() const { return animalType; }
    CareId RequiredCare() const { return _requiredCare; }
    CareId StartRequiredCare() const { return _startRequiredCare; }
    bool IsCompleteProcedures() const { return _isCompleteProcedures; }
    // Units the visitor may stop short of the pet when it comes to collect it, >= 0.
    float TakeRange() const { return _takeRange; }
    bool InHand() const { return _inHand; }
    // Whether the player (rather than an assistant) received the pet at the desk.
    bool IsPlayerService() const { return _playerService; }

    // The effect shown now, or null; and the anchor it hangs under (null before Init).
    engine::GameObject* CurrentParticle() const { return _currentParticle->Get(); }
    engine::GameObject* ParticlePosition() const { return _particlePosition->Get(); }

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // The kind of this template; the kind the game sees, whatever the component's class.
    ::AnimalType animalType = ::AnimalType::Cat;
    // The pet's animation driver (non-owning, must be set).
    AnimalAnimationController* animations = nullptr;
    // Point on the pet's body where its effect floats while nobody holds it (non-owning,
    // must be set).
    engine::Transform* particlePlace = nullptr;
    // Effect templates (non-owning; null shows no effect): while the pet needs washing,
    // while it needs healing, while it sleeps.
    engine::GameObject* washingParticle = nullptr;
    engine::GameObject* healingParticle = nullptr;
    engine::GameObject* sleepingParticle = nullptr;

protected:
    BaseAnimal() = default;
    BaseAnimal(const BaseAnimal&) = default;

    // Hooks for the kinds, in this order: after Init; after a station's action completed,
    // with the care that was outstanding; after Sleep; after CompleteAllProcedures.
    virtual void OnInit() = 0;
    virtual void OnCompleteCare(CareId completedCare) = 0;
    virtual void OnSleep() = 0;
    virtual void OnCompleteAllProcedures() = 0;

private:
    // Shows an instance of the template under the anchor, replacing the one shown.
    void CreateParticles(const engine::GameObject* particleTemplate);
    void DestroyParticles();
    // The anchor, made afresh under particlePlace if it has gone with a holder's model.
    engine::Transform& Anchor();
    void AttachAnchor(engine::Transform& parent);
    void KillTweens();
    // The texts analytics gets: "cat" or "dog", and "washing" or "healing".
    std::string AnalyticsAnimal() const;
    std::string AnalyticsCare() const;

    CareId _requiredCare = CareId::Nothing;
    CareId _startRequiredCare = CareId::Nothing;
    bool _isCompleteProcedures = false;
    float _takeRange = kDefaultTakeRange;
    bool _inHand = false;
    bool _playerService = false;
    IntPlayerPrefsHandler* _playerServiceCount = nullptr;

    // What a copy must not share with its original: its effect, anchor and tweens.
    engine::NotCloned<engine::Handle<engine::GameObject>> _currentParticle;
    engine::NotCloned<engine::Handle<engine::GameObject>> _particlePosition;
    engine::NotCloned<engine::TweenHandle> _moveTween;
    engine::NotCloned<engine::TweenHandle> _awaitTween;
    // MoveToPosition's turn. It is left to finish on the ground, but a pet picked up
    // mid-turn would go on turning in its holder's arms, so TakeOnHands ends it.
    engine::NotCloned<engine::TweenHandle> _lookTween;
};
