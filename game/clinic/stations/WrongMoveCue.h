#pragma once

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CloneMap;
}  // namespace engine

class BaseActionZone;
class BasePeople;
class PlayerTriggers;

// The answer to a wrong move: walking into a bed, a pen or a station with a pet it does not
// take (a cat onto a dog bed, an unwashed pet onto a bed, a pet that needs healing onto the
// wash station) shakes the pet's need bubble and buzzes lightly, so the player sees that the
// place said no instead of nothing happening at all. Zones that are still locked, and
// zones that would take the pet but are busy, give no cue.
class WrongMoveCue final : public engine::Cloneable<WrongMoveCue> {
public:
    // Seconds the shake lasts, how far the bubble swings sideways (world units) and how much
    // the pet wobbles (a share of its own scale).
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShakeSwing = 0.25f;
    static constexpr float kShakeWobble = 0.2f;

    // Starts listening to the triggers' zone entries on its first frame (it only reads what
    // others hold, so it needs no place in the start-up order).
    unsigned FrameHooks() const override { return engine::kLateUpdateHook; }
    void LateUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Whether walking into the zone with what the person holds is a wrong move.
    static bool IsWrongMove(const BaseActionZone& zone, const BasePeople& people);

    // Settings, set in the scene; non-owning. The person whose hands are read (the player)
    // and the triggers that report its zone entries (both must be set).
    BasePeople* people = nullptr;
    PlayerTriggers* triggers = nullptr;

private:
    void ZoneEntered(BaseActionZone& zone);
    void Shake();

    void Unsubscribe();

    // Run-time state: a copy listens on its own first frame.
    engine::NotCloned<PlayerTriggers*> _listened;
    engine::NotCloned<engine::SubscriptionId> _entered;
    engine::NotCloned<engine::TweenHandle> _bubbleShake;
    engine::NotCloned<engine::TweenHandle> _petWobble;
};
