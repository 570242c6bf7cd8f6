/*
 * Writes the counter's text into a UI text element and hands out the object it sits on; without an
 * element, text is dropped and the object is null.
 */
#include "game/clinic/economy/MoneyZoneCounter.h"

#include "engine/object/CloneMap.h"
#include "engine/ui/UiText.h"

namespace Game::UI {

void MoneyZoneCounter::RemapReferences(const engine::CloneMap& map) {
    map.Remap(moneyCountText);
}

void MoneyZoneCounter::SetText(const std::string& newText) {
    if (moneyCountText != nullptr) {
        moneyCountText->text = newText;
    }
}

engine::GameObject* MoneyZoneCounter::TextObject() const {
    if (moneyCountText == nullptr || !moneyCountText->IsAttached()) {
        return nullptr;
    }
    return &moneyCountText->GetGameObject();
}

}  // namespace Game::UI
