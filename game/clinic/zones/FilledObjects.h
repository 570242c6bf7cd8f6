#pragma once

#include "engine/object/Cloneable.h"
#include "game/clinic/zones/FilledType.h"

// A supply object the player can carry on the belt, one per supply kind; the player shows
// the one of the kind it carries and hides the others.
class FilledObjects final : public engine::Cloneable<FilledObjects> {
public:
    // Shows or hides this component's object.
    void Show(bool show);

    ::FilledType FilledType() const { return filledType; }

    // The supply kind this object stands for.
    ::FilledType filledType = ::FilledType::None;
};
