#pragma once

#include "engine/services/HapticKind.h"

namespace engine {

// What actually vibrates: a device motor, a gamepad's rumble, a recorder in tests.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // One vibration of a valid kind; the plugin has already checked its switch.
    virtual void Play(HapticKind kind) = 0;
};

}  // namespace engine
