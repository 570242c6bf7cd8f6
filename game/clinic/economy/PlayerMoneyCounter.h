#pragma once

#include <string>

#include "game/clinic/economy/BaseTextCounter.h"

namespace engine {
class CloneMap;
class GameObject;
class UiText;
}  // namespace engine

namespace Game::UI {

// A counter shown in a canvas text element: the wallet's display.
class PlayerMoneyCounter final : public BaseTextCounter {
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
