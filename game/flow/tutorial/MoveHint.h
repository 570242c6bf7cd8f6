#pragma once

#include <utility>
#include <vector>

#include "engine/object/Cloneable.h"

namespace engine {
class CloneMap;
class GameObject;
class UiElement;
}  // namespace engine

class PlayerController;
class TutorialController;

// "Drag anywhere to walk": the one thing a new player must know before anything else. It
// shows once the tutorial has begun at its very first step (so on a first launch, right
// after the avatar choice, when the character can walk) and fades out after the first
// walk; a player who has finished a step has walked before and never sees it again.
class MoveHint final : public engine::Cloneable<MoveHint> {
public:
    // Seconds the hint takes to fade out once the player walks.
    static constexpr float kFadeSeconds = 0.6f;
    // Joystick deflection (0..1) that counts as walking.
    static constexpr float kWalkDeflection = 0.3f;

    unsigned FrameHooks() const override { return engine::kLateUpdateHook; }
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Whether the hint is up (fading included).
    bool IsShown() const;

    // Settings, set in the scene; every reference non-owning.
    TutorialController* tutorial = nullptr;  // must be set
    PlayerController* player = nullptr;      // must be set: its joystick is watched
    // The hint's panel (must be set; not this component's object, which keeps running).
    engine::GameObject* panel = nullptr;

private:
    enum class Phase { Waiting, Shown, Fading, Done };

    bool Walking() const;
    void Show();
    // Sets every element of the panel to `share` (0..1) of its designed opacity.
    void SetOpacity(float share);

    // Run-time state: a copy starts waiting.
    engine::NotCloned<Phase> _phase;  // Waiting
    engine::NotCloned<float> _fadeLeft;
    engine::NotCloned<std::vector<std::pair<engine::UiElement*, float>>> _designedAlpha;
};
