/*
 * Gives scene files the names of the haptic modes and screen orientations, and registers a few
 * shared components with their settings. The name tables are reached through the EnumNames
 * specialisations, while RegisterCoreTypes fills the registry passed to it and keeps nothing
 * itself.
 */
#include "game/data/CoreTypes.h"

#include <array>

#include "game/base/gamedata/BoolPlayerPrefsHandler.h"
#include "game/base/utils/LookAtCamera.h"
#include "game/base/utils/PatternPositions.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/ValueReader.h"
#include "game/services/haptics/TapticController.h"

namespace Game::SceneData {

using Game::TapticControl::TapticMode;
using Korvan::Screen::ScreenMessageController;

std::span<const EnumName<TapticMode>> EnumNames<TapticMode>::Values() {
    // The table is static because the returned span only points at it; a local array would be gone
    // by the time the caller reads it. A new row needs the array size raised as well, or the code
    // does not compile.
    static constexpr std::array<EnumName<TapticMode>, 10> kNames{{
        {"None", TapticMode::None},
        {"Warning", TapticMode::Warning},
        {"Failure", TapticMode::Failure},
        {"Success", TapticMode::Success},
        {"Light", TapticMode::Light},
        {"Medium", TapticMode::Medium},
        {"Heavy", TapticMode::Heavy},
        {"Default", TapticMode::Default},
        {"Vibrate", TapticMode::Vibrate},
        {"Selection", TapticMode::Selection},
    }};
    return kNames;
}

std::span<const EnumName<ScreenMessageController::Orientation>>
EnumNames<ScreenMessageController::Orientation>::Values() {
    using O = ScreenMessageController::Orientation;
    // Files give the bare name, such as "LandscapeLeft", without the enum or class in front.
    static constexpr std::array<EnumName<O>, 5> kNames{{
        {"Portrait", O::Portrait},
        {"PortraitUpsideDown", O::PortraitUpsideDown},
        {"LandscapeLeft", O::LandscapeLeft},
        {"LandscapeRight", O::LandscapeRight},
        {"AutoRotation", O::AutoRotation},
    }};
    return kNames;
}

void RegisterCoreTypes(ComponentRegistry& registry) {
    // These three types are added without settings, so a file can place them on an object but
    // configure nothing on them.
    registry.Add<LookAtCamera>("LookAtCamera");
    registry.Add<PatternPositions>("PatternPositions");
    registry.Add<Game::TapticControl::TapticController>("TapticController");
    // makeScreenshotsModule holds nothing to set yet.
    using S = ScreenMessageController;
    // The setting names copy the members letter for letter, "makeScreenshoot" included, and files
    // have to match them.
    registry.Add<S>("ScreenMessageController")
        .Settings({
            Field("showGUI", &S::showGUI),
            Field("showDebug", &S::showDebug),
            Field("showTimeSlider", &S::showTimeSlider),
            Field("screenOrientation", &S::screenOrientation),
            Field("makeScreenshoot", &S::makeScreenshoot),
            Field("fontSize", &S::fontSize),
        });
}

}  // namespace Game::SceneData
