#pragma once

#include <string>

#include "game/clinic/economy/BaseTextCounter.h"

namespace engine {
class CloneMap;
class GameObject;
class UiText;
}  // namespace engine

namespace Game::UI {

// A counter shown in a UiText element, on a canvas or in a world-space label.
class UiTextCounter : public BaseTextCounter {
public:
    // For the owning component's RemapReferences.
    void RemapReferences(const engine::CloneMap& map);

    // The text element (non-owning, set in the scene).
    engine::UiText* moneyCountText = nullptr;

protected:
    void OnInit() override {}
    void SetText(const std::string& newText) override;
    engine::GameObject* TextObject() const override;
};

}  // namespace Game::UI
