#pragma once

#include <cstdint>

#include "engine/services/HapticKind.h"

namespace frontend {

// How each of the game's vibrations feels on a gamepad. A pad has two motors: the
// low-frequency one (a heavy thump) and the high-frequency one (a light buzz). The table
// follows what the kinds mean on a phone: impacts are short, heavier impacts lean on the
// low motor; notifications (success, warning, failure) are longer and rise in weight from
// success to failure; the plain vibration is the phone's long full buzz; a selection is
// the faintest tick a pad still makes felt.
class RumbleTable {
public:
    struct Rumble {
        float lowFrequency = 0.0f;       // strength of the low-frequency motor, 0..1
        float highFrequency = 0.0f;      // strength of the high-frequency motor, 0..1
        std::uint32_t milliseconds = 0;  // how long it runs, > 0 for every kind
    };

    // The rumble for a vibration kind; a value outside the nine kinds gives none (0 ms).
    static Rumble For(engine::HapticKind kind);
};

}  // namespace frontend
