/*
 * Keeps the list of open controllers in step with SDL's device events and sends rumble to one of
 * them. The constructor opens what is already there, Handle then follows arrivals, removals and
 * use, and Rumble picks its pad through _active. Pads are matched by instance id, which stays with
 * a pad while it is connected, whereas a device index can shift.
 */
#include "platform/desktop/SdlGamepads.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

SDL_JoystickID InstanceOf(SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

Uint16 MotorStrength(float strength) {
    // Scales 0..1 to SDL's 16-bit range, clamping first so that the cast cannot wrap: 0.25 gives
    // 16383.75, rounded to 16384.
    return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

SdlGamepads::SdlGamepads() {
    // Without the subsystem the list stays empty, and Rumble returns false.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        Open(i);
    }
}

SdlGamepads::~SdlGamepads() {
    for (SDL_GameController* pad : _pads) {
        SDL_GameControllerClose(pad);
    }
}

void SdlGamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Pads already open at start-up are announced again; Open skips those.
            Open(event.cdevice.which);
            break;
        // Here which is an instance id, while for an arrival it is a device index; Open and Close
        // take their arguments accordingly.
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            _active = event.caxis.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            _active = event.cbutton.which;
            break;
        default:
            break;
    }
}

bool SdlGamepads::Rumble(float lowFrequency, float highFrequency, std::uint32_t milliseconds) {
    if (_pads.empty()) {
        return false;
    }
    // The pad opened earliest stands in when no open pad matches _active.
    SDL_GameController* pad = _pads.front();
    for (SDL_GameController* candidate : _pads) {
        if (InstanceOf(candidate) == _active) {
            pad = candidate;
        }
    }
    return SDL_GameControllerRumble(pad, MotorStrength(lowFrequency), MotorStrength(highFrequency),
                                    milliseconds) == 0;
}

void SdlGamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    const bool open = std::any_of(_pads.begin(), _pads.end(), [instance](SDL_GameController* pad) {
        return InstanceOf(pad) == instance;
    });
    if (open) {
        return;
    }
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        _pads.push_back(pad);
    }
}

void SdlGamepads::Close(SDL_JoystickID instance) {
    const auto it = std::find_if(_pads.begin(), _pads.end(), [instance](SDL_GameController* pad) {
        return InstanceOf(pad) == instance;
    });
    if (it == _pads.end()) {
        return;
    }
    SDL_GameControllerClose(*it);
    _pads.erase(it);
    // Back to no active pad, so rumble falls to the first in the list until another is used.
    if (_active == instance) {
        _active = -1;
    }
}

}  // namespace frontend
