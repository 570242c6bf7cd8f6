#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "game/actors/people/AnimatorMarkSubscription.h"

// Relays the marks of a work clip: the clip calls AnimationBegin_Event, AnimationAction_Event
// and AnimationEnd_Event at its marked frames, and each raises its event. Nothing in the game
// listens yet; the relay is where a sound or a splash would hook in.
//
// In our engine the clips are the states of the Animator on the same object, which reports
// each mark it passes by name; while enabled the relay listens to it and calls the
// operation of that name.
class AnimationEvent final : public engine::Cloneable<AnimationEvent> {
public:
    void AnimationBegin_Event();
    void AnimationAction_Event();
    void AnimationEnd_Event();

    // Listening starts when enabled, or at Start for an Animator added after the relay.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Event<> OnAnimationBeginEvent;
    engine::Event<> OnAnimationActionEvent;
    engine::Event<> OnAnimationEndEvent;

private:
    void Listen();
    void Relay(const std::string& mark);

    AnimatorMarkSubscription _marks;
};
