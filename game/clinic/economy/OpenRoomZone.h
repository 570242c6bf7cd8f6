#pragma once

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class BuyArea;

// A closed room: a barrier stands in its doorway until the room's purchase area is paid
// for, then slides away along the world up axis and is hidden. A room bought on an earlier
// launch shows no barrier at all.
class OpenRoomZone final : public engine::Cloneable<OpenRoomZone> {
public:
    // Seconds the barrier takes to slide away.
    static constexpr float kSlideSeconds = 1.0f;

    // Brings the purchase area up with its stored remaining price; called once by the zone
    // registry.
    void Init();

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The barrier that closes the room (non-owning, must be set).
    engine::GameObject* downSlideBaseObject = nullptr;
    // Units the barrier slides along the world up axis; negative slides it down.
    float downMove = 5.0f;
    // The purchase area that opens the room (non-owning, must be set).
    BuyArea* buyArea = nullptr;

private:
    void OnBuy();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<engine::Handle<BuyArea>> _subscribedArea;
    engine::NotCloned<engine::SubscriptionId> _buySubscription;
};
