/*
 * Turns marks that the Animator on the same object reports by name into three separate events.
 */
#include "game/actors/people/AnimationEvent.h"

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

// Start and OnEnable can both come here; while a subscription is held the second call adds none,
// so one mark is not relayed twice.
void AnimationEvent::Listen() {
    _marks.Listen(GetGameObject(), [this](const std::string& mark) { Relay(mark); });
}

void AnimationEvent::OnDisable() {
    _marks.Stop();
}

// Names must match exactly; a mark with another name raises nothing.
void AnimationEvent::Relay(const std::string& mark) {
    if (mark == "AnimationBegin_Event") {
        AnimationBegin_Event();
    } else if (mark == "AnimationAction_Event") {
        AnimationAction_Event();
    } else if (mark == "AnimationEnd_Event") {
        AnimationEnd_Event();
    }
}
