#pragma once

#include <cstdint>

namespace frontend {

// Whatever rumbles: the connected gamepads, or a recorder in tests.
class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    // Whether there is anything to rumble right now.
    virtual bool IsConnected() const = 0;
    // Runs the motors at the strengths (0..1 each) for the time; a later call replaces a
    // rumble still running. Returns false when the device cannot rumble.
    virtual bool Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds) = 0;
};

}  // namespace frontend
