/*
 * Puts the wallet counter's text into its canvas element and returns that element's object, or
 * null when the element is unset or not attached; unset, it ignores new text.
 */
#include "game/clinic/economy/PlayerMoneyCounter.h"

#include "engine/object/CloneMap.h"
#include "engine/ui/UiText.h"

namespace Game::UI {

void PlayerMoneyCounter::RemapReferences(const engine::CloneMap& map) {
    map.Remap(moneyCountText);
}

void PlayerMoneyCounter::SetText(const std::string& newText) {
    if (moneyCountText != nullptr) {
        moneyCountText->text = newText;
    }
}

engine::GameObject* PlayerMoneyCounter::TextObject() const {
    if (moneyCountText == nullptr || !moneyCountText->IsAttached()) {
        return nullptr;
    }
    return &moneyCountText->GetGameObject();
}

}  // namespace Game::UI
