#pragma once

#include "game/clinic/economy/UiTextCounter.h"

namespace Game::UI {

// A counter shown in a world-space text label: a purchase area's remaining price.
class MoneyZoneCounter final : public UiTextCounter {};

}  // namespace Game::UI
