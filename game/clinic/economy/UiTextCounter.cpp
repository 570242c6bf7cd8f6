/*
 * Writes counter text into a scene-set text element and exposes that element's object; without an
 * element, both do nothing.
 */
#include "game/clinic/economy/UiTextCounter.h"

#include "engine/object/CloneMap.h"
#include "engine/ui/UiText.h"

namespace Game::UI {

void UiTextCounter::RemapReferences(const engine::CloneMap& map) {
    map.Remap(moneyCountText);
}

void UiTextCounter::SetText(const std::string& newText) {
    if (moneyCountText != nullptr) {
        moneyCountText->text = newText;
    }
}

engine::GameObject* UiTextCounter::TextObject() const {
    // GetGameObject yields a reference, so a missing object becomes null here.
    if (moneyCountText == nullptr || !moneyCountText->IsAttached()) {
        return nullptr;
    }
    return &moneyCountText->GetGameObject();
}

}  // namespace Game::UI
