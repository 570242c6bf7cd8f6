/*
 * Runs a one-way sequence of phases, checked at each late update. The tutorial's running step and
 * finished count decide whether the hint appears at all, and the joystick then starts the fade.
 * Show records the designed opacities that SetOpacity later scales, so it has to run before any
 * fading.
 */
#include "game/flow/tutorial/MoveHint.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/input/Joystick.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/UiElement.h"
#include "game/clinic/player/PlayerController.h"
#include "game/flow/tutorial/TutorialController.h"

void MoveHint::LateUpdate() {
    if (panel == nullptr || tutorial == nullptr) {
        return;
    }
    switch (*_phase) {
        case Phase::Waiting:
            if (tutorial->CurrentStep() == nullptr) {
                return;  // not begun: the avatar choice is still up
            }
            if (tutorial->TutorialStep() > 0 || tutorial->IsComplete()) {
                _phase = Phase::Done;  // a player who finished a step knows how to walk
                return;
            }
            Show();
            return;
        case Phase::Shown:
            if (Walking()) {
                _phase = Phase::Fading;
                _fadeLeft = kFadeSeconds;
            }
            return;
        case Phase::Fading:
            *_fadeLeft -= GetScene().GetTime().deltaTime;
            if (*_fadeLeft <= 0.0f) {
                SetOpacity(0.0f);
                panel->SetActive(false);
                _phase = Phase::Done;
                return;
            }
            // The share falls in a straight line: with 0.15 s of 0.6 s left it is 0.25, so an
            // element designed at alpha 0.8 is drawn at 0.2.
            SetOpacity(*_fadeLeft / kFadeSeconds);
            return;
        case Phase::Done:
            return;
    }
}

void MoveHint::RemapReferences(const engine::CloneMap& map) {
    map.Remap(tutorial);
    map.Remap(player);
    map.Remap(panel);
}

bool MoveHint::IsShown() const {
    return *_phase == Phase::Shown || *_phase == Phase::Fading;
}

bool MoveHint::Walking() const {
    const engine::Joystick* joystick = player != nullptr ? player->joystick : nullptr;
    // Without a player or joystick the hint stays up. The length counts, not one axis: a
    // deflection of (0.2, 0.25) is 0.32 long and passes as walking.
    return joystick != nullptr && glm::length(joystick->Direction()) >= kWalkDeflection;
}

void MoveHint::Show() {
    // Recorded before the panel is switched on. SetOpacity multiplies these values, not the
    // current alpha, so the fade does not compound from frame to frame.
    _designedAlpha->clear();
    for (engine::UiElement* element : panel->GetComponentsInChildren<engine::UiElement>(true)) {
        _designedAlpha->emplace_back(element, element->colour.a);
    }
    panel->SetActive(true);
    _phase = Phase::Shown;
}

void MoveHint::SetOpacity(float share) {
    for (auto& [element, alpha] : *_designedAlpha) {
        element->colour.a = alpha * std::clamp(share, 0.0f, 1.0f);
    }
}
