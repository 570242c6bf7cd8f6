#pragma once

#include <vector>

#include "engine/object/Cloneable.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

namespace Game::UI {

class ChooseScreenUI;

// Keeps the canvas's game controls (the settings gear, the helpers button) out of the
// first-launch avatar choice: they would do nothing there and draw the eye away from the
// two avatars. The objects come back once the avatar is picked (or when no choice is up).
class HiddenDuringAvatarChoice final : public engine::Cloneable<HiddenDuringAvatarChoice> {
public:
    unsigned FrameHooks() const override { return engine::kLateUpdateHook; }
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Settings, set in the scene; non-owning. The choice panel (must be set) and the objects
    // to keep hidden while it waits for a pick.
    ChooseScreenUI* chooseScreen = nullptr;
    std::vector<engine::GameObject*> objects;
};

}  // namespace Game::UI
