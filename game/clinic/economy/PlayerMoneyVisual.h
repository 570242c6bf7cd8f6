#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Game::Metagame {

// A money icon of the wallet's animated add. It appears at a start location, flies out to
// a random point of a box around it while it grows and spins, then flies into the wallet
// while it shrinks, and on landing reports the amount it carries. Its object goes 0.5 s
// after landing. The flight runs on the physics step.
class PlayerMoneyVisual final : public engine::Cloneable<PlayerMoneyVisual> {
public:
    // Seconds from landing until the icon's object is destroyed.
    static constexpr float kDestroyDelay = 0.5f;

    // Starts the flight: from startLocation's origin (invisible) out to a random point of
    // the box of size startArea (local to startLocation, centred on its origin), then under
    // parent to its local point endLocalPosition. Both transforms must outlive the flight
    // (the icon lives under them meanwhile).
    void Init(engine::Transform& parent, engine::Transform& startLocation, glm::vec3 startArea,
              int moneyCount, glm::vec3 endLocalPosition);

    // The amount carried, set by Init.
    int MoneyCount() const { return *_moneyCount; }
    // OnComplete has been raised.
    bool IsLanded() const { return *_landed; }

    void OnDestroy() override;

    // Seconds of the first flight, picked per icon from minFlyTime..maxFlyTime (> 0).
    float minFlyTime = 1.0f;
    float maxFlyTime = 2.0f;
    // The uniform scale the icon grows to, picked from minScale..maxScale (> 0).
    float minScale = 0.8f;
    float maxScale = 1.4f;
    // Seconds of the final flight into the wallet, > 0.
    float endFlyTime = 0.3f;

    // Raised once with the icon and its amount when it lands. An icon destroyed before it
    // lands (its start location went with it) raises it then, so its amount is not lost.
    engine::Event<PlayerMoneyVisual&, int> OnComplete;

private:
    void Landing();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<int> _moneyCount;
    engine::NotCloned<bool> _flying;
    engine::NotCloned<bool> _landed;
    engine::NotCloned<engine::TweenHandle> RotateTween;
    engine::NotCloned<engine::TweenHandle> _flyTween;
};

}  // namespace Game::Metagame
