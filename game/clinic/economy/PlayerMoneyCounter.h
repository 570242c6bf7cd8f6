#pragma once

#include "game/clinic/economy/UiTextCounter.h"

namespace Game::UI {

// A counter shown in a canvas text element: the wallet's display.
class PlayerMoneyCounter final : public UiTextCounter {};

}  // namespace Game::UI
