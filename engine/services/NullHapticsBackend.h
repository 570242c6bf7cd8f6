#pragma once

#include "engine/services/HapticsBackend.h"

namespace engine {

// No vibration at all: headless runs and machines without a motor.
class NullHapticsBackend final : public HapticsBackend {
public:
    void Play(HapticKind) override {}
};

}  // namespace engine
