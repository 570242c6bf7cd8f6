#pragma once

#include <span>

#include "game/data/SceneTraits.h"
#include "game/services/haptics/TapticMode.h"
#include "game/services/messages/ScreenMessageController.h"

namespace Game::SceneData {

class ComponentRegistry;

// Shared markers and helpers (camera-facing signs), the haptics controller and the
// on-screen message panel.
void RegisterCoreTypes(ComponentRegistry& registry);

template <>
struct EnumNames<Game::TapticControl::TapticMode> {
    static std::span<const EnumName<Game::TapticControl::TapticMode>> Values();
};
template <>
struct EnumNames<Korvan::Screen::ScreenMessageController::Orientation> {
    static std::span<const EnumName<Korvan::Screen::ScreenMessageController::Orientation>> Values();
};

}  // namespace Game::SceneData
