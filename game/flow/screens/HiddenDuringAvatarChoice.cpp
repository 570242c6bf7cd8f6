/*
 * Once a frame, in LateUpdate, matches the listed objects' active state to whether the avatar
 * panel is up and still waiting for a pick.
 */
#include "game/flow/screens/HiddenDuringAvatarChoice.h"

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "game/flow/screens/ChooseScreenUI.h"

namespace Game::UI {

void HiddenDuringAvatarChoice::LateUpdate() {
    const bool choosing = chooseScreen != nullptr &&
                          chooseScreen->GetGameObject().ActiveInHierarchy() &&
                          !chooseScreen->IsChoosed();
    for (engine::GameObject* object : objects) {
        // An object whose own flag equals choosing is in the wrong state, so SetActive runs just
        // on a change.
        if (object != nullptr && object->ActiveSelf() == choosing) {
            object->SetActive(!choosing);
        }
    }
}

void HiddenDuringAvatarChoice::RemapReferences(const engine::CloneMap& map) {
    map.Remap(chooseScreen);
    for (engine::GameObject*& object : objects) {
        map.Remap(object);
    }
}

}  // namespace Game::UI
