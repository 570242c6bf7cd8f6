#pragma once

#include "engine/object/Cloneable.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A coloured rectangle that groups other elements (a screen, a window, a backdrop). It fills
// its parent unless laid out otherwise; a fully transparent colour makes it a pure group.
class UiPanel final : public Cloneable<UiPanel, UiElement> {
public:
    UiPanel();
};

}  // namespace engine
