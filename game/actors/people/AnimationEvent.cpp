#include "game/actors/people/AnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"

void AnimationEvent::AnimationBegin_Event() {
    OnAnimationBeginEvent();
}

void AnimationEvent::AnimationAction_Event() {
    OnAnimationActionEvent();
}

void AnimationEvent::AnimationEnd_Event() {
    OnAnimationEndEvent();
}

void AnimationEvent::Start() {
    Listen();
}

void AnimationEvent::OnEnable() {
    Listen();
}

void AnimationEvent::Listen() {
    if (*_animator) {
        return;
    }
    engine::Animator* animator = GetGameObject().GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    _animator = engine::MakeHandle(*animator);
    _subscription =
        animator->OnAnimationEvent.Subscribe([this](const std::string& mark) { Relay(mark); });
}

void AnimationEvent::OnDisable() {
    if (engine::Animator* animator = _animator->Get()) {
        animator->OnAnimationEvent.Unsubscribe(*_subscription);
    }
    _animator = engine::Handle<engine::Animator>();
    _subscription = 0;
}

void AnimationEvent::Relay(const std::string& mark) {
    if (mark == "AnimationBegin_Event") {
        AnimationBegin_Event();
    } else if (mark == "AnimationAction_Event") {
        AnimationAction_Event();
    } else if (mark == "AnimationEnd_Event") {
        AnimationEnd_Event();
    }
}
