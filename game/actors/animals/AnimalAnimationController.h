#pragma once

#include "engine/object/Cloneable.h"

namespace engine {
class Animator;
class CloneMap;
}  // namespace engine

// Drives a pet model's state machine. The pet is in exactly one of four states: each
// operation sets its bool and clears the other three (always in the order "onHands",
// "sleep", "takeCare", "eat"), then fires "changeState" so the machine re-evaluates.
class AnimalAnimationController final : public engine::Cloneable<AnimalAnimationController> {
public:
    // Held, standing or idle.
    void OnHandsAnimation();
    // Asleep; also the state a pet shows while it is moved across a pen.
    void SleepAnimation();
    // Being washed or healed.
    void TakeCareAnimation();
    // Eating.
    void EatAnimation();

    void RemapReferences(const engine::CloneMap& map) override;

    // The model's state machine (non-owning, set in the scene; must be set).
    engine::Animator* animator = nullptr;

private:
    void SetState(bool onHands, bool sleep, bool takeCare, bool eat);
};
