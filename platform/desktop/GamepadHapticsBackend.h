#pragma once

#include "engine/services/HapticsBackend.h"

namespace frontend {

class RumbleDevice;

// The haptics plugin's vibrations as gamepad rumble (see RumbleTable for the strengths).
// The plugin's switch is checked before a vibration gets here, so the settings switch
// silences the pad too; with no pad connected nothing happens. The device outlives the
// backend.
class GamepadHapticsBackend final : public engine::HapticsBackend {
public:
    explicit GamepadHapticsBackend(RumbleDevice& device);

    void Play(engine::HapticKind kind) override;

private:
    RumbleDevice& _device;
};

}  // namespace frontend
