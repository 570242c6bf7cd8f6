#pragma once

#include <string>

#include "game/clinic/zones/ActionID.h"

// One row of the progress timer's icon table (scene data): the icon shown while an action
// of this zone kind runs.
struct ActionIcons {
    // The zone kind the row is for.
    ::ActionID ActionID = ::ActionID::Money;
    // The sprite's name; the front end resolves it. Empty draws a plain tinted square.
    std::string Sprite;
};
