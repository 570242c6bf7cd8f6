#include "game/ui/screens/ChooseScreenUI.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/object/CloneMap.h"
#include "game/core/Extansions.h"

namespace Game::UI {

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
}

}  // namespace Game::UI
