#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "game/actors/people/AnimatorMarkSubscription.h"

// Relays one clip mark: a clip calls AnimationEvent at its marked frame and it raises
// OnInvokeEvent. Nothing in the game listens yet.
//
// As with the work-clip relay, the clip is a state of the Animator on the same object:
// while enabled the listener hears that Animator's mark "AnimationEvent".
class AnimationEventListener final : public engine::Cloneable<AnimationEventListener> {
public:
    // The mark name this relay answers to.
    static constexpr const char* kMarkName = "AnimationEvent";

    void AnimationEvent();

    // Listening starts when enabled, or at Start for an Animator added after the relay.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Event<> OnInvokeEvent;

private:
    void Listen();
    AnimatorMarkSubscription _marks;
};
