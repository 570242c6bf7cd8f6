#include "platform/desktop/GamepadHapticsBackend.h"

#include "platform/desktop/RumbleDevice.h"
#include "platform/desktop/RumbleTable.h"

namespace frontend {

GamepadHapticsBackend::GamepadHapticsBackend(RumbleDevice& device) : _device(device) {}

void GamepadHapticsBackend::Play(engine::HapticKind kind) {
    if (!_device.IsConnected()) {
        return;
    }
    const RumbleTable::Rumble rumble = RumbleTable::For(kind);
    if (rumble.milliseconds == 0) {
        return;
    }
    // A pad without motors says no; there is nothing better to do than stay silent.
    _device.Rumble(rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds);
}

}  // namespace frontend
