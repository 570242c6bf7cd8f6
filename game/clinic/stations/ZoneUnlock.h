#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/object/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class BuyArea;

// The lock every bought station, bed and pen shares: a zone is either available from the
// start (its purchase area hidden and never brought up) or locked until its purchase area
// is paid for, and then unlocked for good. While locked its model is hidden and its
// trigger volume off, so nobody can walk in; unlocking pops the model in.
//
// A plain object owned by its zone (kept in engine::NotCloned, so a copied zone needs its
// own Init). It reaches the scene objects through handles, so a model or purchase area
// destroyed before the zone leaves nothing dangling.
class ZoneUnlock {
public:
    // Seconds the model takes to pop from nothing to full size on unlocking.
    static constexpr float kPopSeconds = 0.4f;

    ZoneUnlock() = default;
    ZoneUnlock(const ZoneUnlock&) = delete;
    ZoneUnlock& operator=(const ZoneUnlock&) = delete;
    ZoneUnlock(ZoneUnlock&&) = default;
    ZoneUnlock& operator=(ZoneUnlock&&) = default;
    ~ZoneUnlock();

    // Brings the lock up. awailableOnStart: active at once and the purchase area
    // (if any) hidden. Otherwise buyManager must be set: it is brought up with its stored
    // remaining price (Init(-1)), and the zone is active when it is paid for already, else
    // locked until its OnBuy. onActivated (may be empty) runs each time the zone turns
    // active, before the model pops in. activeVisual and selfCollider may be null.
    // A second Init drops the first one's subscription.
    void Init(bool awailableOnStart, BuyArea* buyManager, engine::GameObject* activeVisual,
              engine::Collider* selfCollider, std::function<void()> onActivated = {});
    // Shows or hides the model and switches the trigger volume; turning active also pops
    // the model from zero to full size with OutBounce and runs onActivated. Setting the
    // state the zone is in already changes nothing.
    void SetActive(bool isActive);
    // Unlocked (bought, or available from the start).
    bool IsActive() const { return _isActive; }
    // Lets go of the purchase area and the pop; for the zone's OnDestroy.
    void Release();

private:
    // Puts the zone in the state, whatever it was in.
    void Apply(bool isActive);
    void Unsubscribe();

    bool _isActive = false;
    engine::Handle<engine::GameObject> _activeVisual;
    engine::Handle<engine::Collider> _selfCollider;
    engine::Handle<BuyArea> _buyManager;
    engine::SubscriptionId _onBuySubscription = 0;
    engine::TweenHandle _popTween;
    std::function<void()> _onActivated;
};
