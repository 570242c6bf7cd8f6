/*
 * Raises one event whenever the Animator on the same object reports the mark named kMarkName.
 */
#include "game/actors/people/AnimationEventListener.h"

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
    _marks.Listen(GetGameObject(), [this](const std::string& mark) {
        // The subscription brings in the Animator's other marks too; they are dropped here.
        if (mark == kMarkName) {
            AnimationEvent();
        }
    });
}

void AnimationEventListener::OnDisable() {
    _marks.Stop();
}
