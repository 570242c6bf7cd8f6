/*
 * Checks each vibration request and passes it to the current backend. The backend pointer is never
 * null, because the constructor and SetBackend both fall back to a silent one, so Vibrate calls it
 * unchecked.
 */
#include "engine/services/HapticsPlugin.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "engine/services/NullHapticsBackend.h"

namespace engine {

HapticsPlugin::HapticsPlugin(Scene& scene)
    : SceneModule(scene), _backend(std::make_unique<NullHapticsBackend>()) {}

HapticsPlugin::~HapticsPlugin() = default;

void HapticsPlugin::Vibrate(HapticKind kind) {
    const int value = static_cast<int>(kind);
    // Relies on the kinds being numbered without gaps from Warning to Selection. It runs before
    // the switch is looked at, so a bad value is logged even while vibration is off.
    if (value < static_cast<int>(HapticKind::Warning) ||
        value > static_cast<int>(HapticKind::Selection)) {
        GetScene().GetLog().Warning(fmt::format(
            "Haptics: vibration kind {} is not one of the nine; nothing played", value));
        return;
    }
    if (_enabled) {
        _backend->Play(kind);
    }
}

void HapticsPlugin::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    // The previous backend is destroyed here, so references obtained from GetBackend or the
    // template overload no longer hold.
    _backend = backend ? std::move(backend) : std::make_unique<NullHapticsBackend>();
}

}  // namespace engine
