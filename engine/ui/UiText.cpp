/*
 * Makes labels let presses through by clearing raycastTarget on construction.
 */
#include "engine/ui/UiText.h"

namespace engine {

UiText::UiText() {
    raycastTarget = false;
}

}  // namespace engine
