/*
 * Turns a press into OnClick, refusing it while not interactable.
 */
#include "engine/ui/UiButton.h"

namespace engine {

bool UiButton::Press() {
    if (!IsInteractable()) {
        return false;
    }
    OnClick();
    return true;
}

}  // namespace engine
