/*
 * Switches a zone's model, trigger volume and active flag together, and ties them to the purchase
 * area's OnBuy. Init settles the starting state and subscribes only when the zone stays locked;
 * the purchase then goes through SetActive into Apply, where the switching is done. Release and
 * the destructor both end the subscription, in either order.
 */
#include "game/clinic/stations/ZoneUnlock.h"

#include <glm/vec3.hpp>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"
#include "game/clinic/economy/BuyArea.h"

ZoneUnlock::~ZoneUnlock() {
    Unsubscribe();
}

void ZoneUnlock::Init(bool awailableOnStart, BuyArea* buyManager, engine::GameObject* activeVisual,
                      engine::Collider* selfCollider, std::function<void()> onActivated) {
    Unsubscribe();
    _popTween.Kill();
    // Apply is called directly below, not SetActive: with the flag already false, SetActive(false)
    // would return early and leave the model and collider as the scene had them.
    _isActive = false;
    _activeVisual =
        activeVisual != nullptr ? activeVisual->GetHandle() : engine::Handle<engine::GameObject>();
    _selfCollider = selfCollider != nullptr ? engine::MakeHandle(*selfCollider)
                                            : engine::Handle<engine::Collider>();
    _buyManager =
        buyManager != nullptr ? engine::MakeHandle(*buyManager) : engine::Handle<BuyArea>();
    _onActivated = std::move(onActivated);

    if (awailableOnStart) {
        // Whatever the area's stored price says, even paid for: it is never brought up.
        if (buyManager != nullptr) {
            buyManager->GetGameObject().SetActive(false);
        }
        Apply(true);
        return;
    }

    ENGINE_ASSERT(buyManager != nullptr,
                  "ZoneUnlock::Init: a zone that is not awailableOnStart needs its buyManager "
                  "(the purchase area that unlocks it) set in the scene");
    buyManager->Init(-1);
    if (buyManager->IsBuyed()) {
        Apply(true);
        return;
    }
    Apply(false);
    // The area drops its subscribers once it has raised OnBuy; the id is kept only to let go
    // early, should the zone go first.
    _onBuySubscription = buyManager->OnBuy.Subscribe([this] {
        // Cleared before unlocking, since the area discards this subscription itself; a later
        // Unsubscribe then has no stale id to hand back.
        _onBuySubscription = 0;
        SetActive(true);
    });
}

void ZoneUnlock::SetActive(bool isActive) {
    if (isActive != _isActive) {
        Apply(isActive);
    }
}

void ZoneUnlock::Apply(bool isActive) {
    _isActive = isActive;
    engine::GameObject* visual = _activeVisual.Get();
    if (visual != nullptr) {
        visual->SetActive(isActive);
    }
    if (engine::Collider* collider = _selfCollider.Get()) {
        collider->SetEnabled(isActive);
    }
    if (!isActive) {
        _popTween.Kill();
        return;
    }
    // The flag, model and collider are already switched here, so a callback that asks IsActive
    // gets true.
    if (_onActivated) {
        _onActivated();
    }
    if (visual != nullptr) {
        engine::Transform& model = visual->GetTransform();
        // Full size is a local scale of 1, whatever scale the model had before.
        model.SetLocalScale(glm::vec3(0.0f));
        _popTween = visual->GetScene()
                        .GetModule<engine::TweenManager>()
                        .Scale(model, glm::vec3(1.0f), kPopSeconds)
                        .SetEase(engine::Ease::OutBounce);
    }
}

void ZoneUnlock::Release() {
    Unsubscribe();
    _popTween.Kill();
    _onActivated = {};
}

void ZoneUnlock::Unsubscribe() {
    // Zero means no subscription, which lets Init, Release and the destructor call this freely.
    if (_onBuySubscription == 0) {
        return;
    }
    // If the area was destroyed first, the handle gives null and only the id is left to clear.
    if (BuyArea* area = _buyManager.Get()) {
        area->OnBuy.Unsubscribe(_onBuySubscription);
    }
    _onBuySubscription = 0;
}
