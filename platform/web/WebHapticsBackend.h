#pragma once

#include "engine/services/HapticsBackend.h"

namespace frontend {

// The haptics plugin's vibrations through the browser's navigator.vibrate. The plugin checks
// its switch before a vibration gets here, so the settings switch silences it; a browser
// without vibration (desktops, Safari) does nothing and reports nothing.
class WebHapticsBackend final : public engine::HapticsBackend {
public:
    void Play(engine::HapticKind kind) override;

    // The vibrate pattern for a kind: milliseconds on, off, on, ... (at most three pulses).
    struct Pattern {
        int pulses[5] = {};
        int count = 0;
    };
    static Pattern For(engine::HapticKind kind);
};

}  // namespace frontend
