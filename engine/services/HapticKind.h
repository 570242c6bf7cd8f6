#pragma once

namespace engine {

// The vibrations the haptics plugin can play. The numbers are the game's own vibration
// kinds (its value 0 means no vibration and never reaches the plugin).
enum class HapticKind {
    Warning = 1,
    Failure = 2,
    Success = 3,
    Light = 4,      // light impact
    Medium = 5,     // medium impact
    Heavy = 6,      // heavy impact
    Default = 7,    // the device's default vibration
    Vibrate = 8,    // a plain vibration
    Selection = 9,  // a selection tick
};

}  // namespace engine
