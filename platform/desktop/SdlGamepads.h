#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/desktop/RumbleDevice.h"

namespace frontend {

// The game controllers plugged in, opened as they arrive and closed as they go (SDL's
// game-controller subsystem must be up). Rumble goes to the pad the player touched last,
// or the first one plugged in before any was touched.
class SdlGamepads final : public RumbleDevice {
public:
    // Opens every controller already plugged in.
    SdlGamepads();
    ~SdlGamepads() override;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Follows plugging, unplugging and which pad is in use.
    void Handle(const SDL_Event& event);

    int Count() const { return static_cast<int>(_pads.size()); }

    bool IsConnected() const override { return !_pads.empty(); }
    bool Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds) override;

private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID instance);

    std::vector<SDL_GameController*> _pads;
    SDL_JoystickID _active = -1;
};

}  // namespace frontend
