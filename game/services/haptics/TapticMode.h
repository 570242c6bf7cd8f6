#pragma once

namespace Game::TapticControl {

// The game's own vibration kinds. The numbers belong to the game's data (scene settings
// name them), so they stay fixed; None asks for no vibration at all.
enum class TapticMode : int {
    None = 0,
    Warning = 1,
    Failure = 2,
    Success = 3,
    Light = 4,
    Medium = 5,
    Heavy = 6,
    Default = 7,
    Vibrate = 8,
    Selection = 9,
};

}  // namespace Game::TapticControl
