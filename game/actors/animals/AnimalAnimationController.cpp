/*
 * Turns each pose of the pet into one SetState call; the public operations differ only in which of
 * its four arguments is true.
 */
#include "game/actors/animals/AnimalAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"

namespace {

constexpr const char* kOnHands = "onHands";
constexpr const char* kSleep = "sleep";
constexpr const char* kTakeCare = "takeCare";
constexpr const char* kEat = "eat";
constexpr const char* kChangeState = "changeState";

}  // namespace

void AnimalAnimationController::OnHandsAnimation() {
    SetState(true, false, false, false);
}

void AnimalAnimationController::SleepAnimation() {
    SetState(false, true, false, false);
}

void AnimalAnimationController::TakeCareAnimation() {
    SetState(false, false, true, false);
}

void AnimalAnimationController::EatAnimation() {
    SetState(false, false, false, true);
}

// Without this a cloned pet would go on driving the animator of the model it was copied from.
void AnimalAnimationController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(animator);
}

void AnimalAnimationController::SetState(bool onHands, bool sleep, bool takeCare, bool eat) {
    ENGINE_ASSERT(animator != nullptr,
                  "AnimalAnimationController: animator is not set on the pet's model in the scene");
    animator->SetBool(kOnHands, onHands);
    animator->SetBool(kSleep, sleep);
    animator->SetBool(kTakeCare, takeCare);
    animator->SetBool(kEat, eat);
    // Fired last, so the machine picks its transition with all four bools already at their new
    // values.
    animator->SetTrigger(kChangeState);
}
