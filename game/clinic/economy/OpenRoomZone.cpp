/*
 * Keeps a barrier in place until its purchase area is bought, then slides it away and switches it
 * off. Init either hides the barrier at once or subscribes to the area's OnBuy. Both the purchase
 * and OnDestroy drop that subscription and clear the stored handle and id.
 */
#include "game/clinic/economy/OpenRoomZone.h"

#include <glm/vec3.hpp>

#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/clinic/economy/BuyArea.h"

void OpenRoomZone::Init() {
    ENGINE_ASSERT(buyArea != nullptr, "OpenRoomZone::Init: buyArea is not set in the scene");
    ENGINE_ASSERT(downSlideBaseObject != nullptr,
                  "OpenRoomZone::Init: downSlideBaseObject is not set in the scene");
    buyArea->Init(-1);
    if (buyArea->IsBuyed()) {
        downSlideBaseObject->SetActive(false);
        return;
    }
    *_subscribedArea = engine::MakeHandle(*buyArea);
    // The callback holds a handle instead of this, so a purchase raised after the room is gone
    // does nothing.
    const engine::Handle<OpenRoomZone> self = engine::MakeHandle(*this);
    *_buySubscription = buyArea->OnBuy.Subscribe([self] {
        if (OpenRoomZone* room = self.Get()) {
            room->OnBuy();
        }
    });
}

void OpenRoomZone::OnDestroy() {
    // The area may outlive the room: its event must not keep a call into a room that is
    // gone.
    if (BuyArea* area = _subscribedArea->Get()) {
        area->OnBuy.Unsubscribe(*_buySubscription);
    }
    *_subscribedArea = {};
    *_buySubscription = 0;
}

void OpenRoomZone::RemapReferences(const engine::CloneMap& map) {
    map.Remap(downSlideBaseObject);
    map.Remap(buyArea);
}

void OpenRoomZone::OnBuy() {
    // Unsubscribing before the slide starts keeps a second OnBuy from moving the barrier again.
    if (BuyArea* area = _subscribedArea->Get()) {
        area->OnBuy.Unsubscribe(*_buySubscription);
    }
    *_subscribedArea = {};
    *_buySubscription = 0;
    engine::Transform& barrier = downSlideBaseObject->GetTransform();
    const engine::Handle<engine::GameObject> barrierObject = downSlideBaseObject->GetHandle();
    GetScene()
        .GetModule<engine::TweenManager>()
        .Move(barrier, barrier.GetPosition() + glm::vec3(0.0f, downMove, 0.0f), kSlideSeconds)
        .SetUpdate(engine::TweenUpdate::PhysicsStep)
        .OnComplete([barrierObject] {
            // The barrier may be destroyed while it slides, so the handle is tested before use.
            if (barrierObject) {
                barrierObject->SetActive(false);
            }
        });
}
