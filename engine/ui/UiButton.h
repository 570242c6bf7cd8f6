#pragma once

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

// A button: a press raises OnClick, which the screens bind to their operations.
class UiButton final : public Cloneable<UiButton, UiSelectable> {
public:
    Event<> OnClick;

    // Raises OnClick only while the button is interactable and its object active.
    bool Press() override;
};

}  // namespace engine
