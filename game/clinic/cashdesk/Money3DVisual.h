#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Transform;
}  // namespace engine

// A banknote on the cash desk. A paying visitor lays one down, the desk makes it hop onto a
// money stack, and when the player collects it, it rises off the table, shrinks away and
// its value goes into the wallet.
//
// The value reaches the wallet only when the rise ends, and OnCollected follows at that same
// moment: the desk keeps counting the note as lying on the table until then, so a note that
// never arrives (the game closed while it was in the air) is still on the table next launch
// rather than lost, and one that did arrive is never counted twice.
class Money3DVisual final : public engine::Cloneable<Money3DVisual> {
public:
    // Seconds of the hop onto a stack the desk asks for.
    static constexpr float kJumpSeconds = 0.5f;
    // The flight off the table: shrinking to nothing over kShrinkSeconds while rising
    // kRiseHeight units straight up over kRiseSeconds; the value is paid when the rise ends.
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kRiseSeconds = 0.45f;
    static constexpr float kRiseHeight = 3.0f;

    // Puts the note in place under parent: no local rotation, then at localPosition (units,
    // in parent's space).
    void Init(engine::Transform& parent, glm::vec3 localPosition);
    // Hops to localPosition in newParent's space in one arc jumpForce units high, over time
    // seconds (> 0), linearly, on physics steps. A hop or rise under way stops where it is.
    // Ignored once the note is on its way to the wallet.
    void JumpTo(engine::Transform& newParent, glm::vec3 localPosition, float time);
    // Takes the note off its stack and sends it to the wallet (see above). The note then
    // destroys itself. A second call does nothing, so a note pays once.
    void SpendToUI();

    // The note is on its way to the wallet (SpendToUI was called).
    bool IsSpending() const { return *_spending; }

    void OnDestroy() override;

    // Height in units of the hop onto a stack, >= 0.
    float jumpForce = 1.3f;
    // Money units the note is worth, >= 0.
    int cost = 10;

    // Raised once, with the value, right after the value went into the wallet and before
    // the note is destroyed. Not raised when no wallet took the value.
    engine::Event<int> OnCollected;

private:
    void ReachWallet();

    // Run-time state: a copy starts at rest.
    engine::NotCloned<engine::TweenHandle> _moveTween;
    engine::NotCloned<bool> _spending;
    engine::NotCloned<bool> _paid;
};
