#include "game/flow/screens/ChooseScreenUI.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Handle.h"
#include "engine/ui/UiButton.h"
#include "game/base/utils/Extansions.h"

namespace Game::UI {

void ChooseScreenUI::Init() {
    _bindings->Clear();
    const engine::Handle<ChooseScreenUI> self = engine::MakeHandle(*this);
    for (const bool isMale : {true, false}) {
        _bindings->Bind(isMale ? maleButton : femaleButton, [self, isMale] {
            if (ChooseScreenUI* screen = self.Get()) {
                screen->Choose_Click(isMale);
            }
        });
    }
}

void ChooseScreenUI::Choose_Click(bool isMale) {
    // A second press during the hide clip would start the game a second time (spawner,
    // player and tutorial twice over).
    if (*_choosed) {
        return;
    }
    *_choosed = true;
    OnSelect(isMale);
    Korvan::Extansions::SafeAnimationPlay(hideAnimation, "Hide");
}

void ChooseScreenUI::RemapReferences(const engine::CloneMap& map) {
    map.Remap(hideAnimation);
    map.Remap(maleButton);
    map.Remap(femaleButton);
}

void ChooseScreenUI::OnDestroy() {
    _bindings->Clear();
}

}  // namespace Game::UI
