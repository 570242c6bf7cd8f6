#include "game/actors/people/AnimationEventListener.h"

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"

void AnimationEventListener::AnimationEvent() {
    OnInvokeEvent();
}

void AnimationEventListener::Start() {
    Listen();
}

void AnimationEventListener::OnEnable() {
    Listen();
}

void AnimationEventListener::Listen() {
    if (*_animator) {
        return;
    }
    engine::Animator* animator = GetGameObject().GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    _animator = engine::MakeHandle(*animator);
    _subscription = animator->OnAnimationEvent.Subscribe([this](const std::string& mark) {
        if (mark == kMarkName) {
            AnimationEvent();
        }
    });
}

void AnimationEventListener::OnDisable() {
    if (engine::Animator* animator = _animator->Get()) {
        animator->OnAnimationEvent.Unsubscribe(*_subscription);
    }
    _animator = engine::Handle<engine::Animator>();
    _subscription = 0;
}
