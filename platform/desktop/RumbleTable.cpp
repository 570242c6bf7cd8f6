/*
 * Looks up fixed motor strengths and a duration for each haptic kind; it keeps no state.
 */
#include "platform/desktop/RumbleTable.h"

namespace frontend {

RumbleTable::Rumble RumbleTable::For(engine::HapticKind kind) {
    using engine::HapticKind;
    switch (kind) {
        case HapticKind::Selection:
            return {0.0f, 0.25f, 25};
        case HapticKind::Light:
            return {0.0f, 0.4f, 40};
        case HapticKind::Medium:
            return {0.3f, 0.55f, 60};
        case HapticKind::Heavy:
            return {0.75f, 0.75f, 90};
        case HapticKind::Success:
            return {0.25f, 0.6f, 140};
        case HapticKind::Warning:
            return {0.5f, 0.45f, 200};
        case HapticKind::Failure:
            return {0.8f, 0.5f, 280};
        case HapticKind::Default:
            return {0.6f, 0.6f, 300};
        case HapticKind::Vibrate:
            return {1.0f, 1.0f, 400};
    }
    // Reached only by a value that matches no case; its zero milliseconds make
    // GamepadHapticsBackend::Play return before it asks for a rumble.
    return {};
}

}  // namespace frontend
