/*
 * Holds at most one subscription to an Animator's mark event and remembers through a handle where
 * to cancel it.
 */
#include "game/actors/people/AnimatorMarkSubscription.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"

AnimatorMarkSubscription& AnimatorMarkSubscription::operator=(
    const AnimatorMarkSubscription& other) {
    // Assignment ends this side's subscription and takes nothing from the other; assigning to
    // itself leaves a running one alone.
    if (this != &other) {
        Stop();
    }
    return *this;
}

AnimatorMarkSubscription::~AnimatorMarkSubscription() {
    Stop();
}

void AnimatorMarkSubscription::Listen(engine::GameObject& object, Handler handler) {
    if (_animator) {
        return;
    }
    engine::Animator* animator = object.GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    _animator = engine::MakeHandle(*animator);
    _subscription = animator->OnAnimationEvent.Subscribe(std::move(handler));
}

void AnimatorMarkSubscription::Stop() {
    // A destroyed Animator reads as null and needs no unsubscribing; the reset below still lets
    // Listen subscribe again.
    if (engine::Animator* animator = _animator.Get()) {
        animator->OnAnimationEvent.Unsubscribe(_subscription);
    }
    _animator = engine::Handle<engine::Animator>();
    _subscription = 0;
}
