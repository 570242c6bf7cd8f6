#include "platform/web/WebHapticsBackend.h"

#include <emscripten/em_js.h>

namespace frontend {

namespace {

// The call is looked up every time: some browsers expose it only to a page the player has
// touched, and an absent or refusing one must not raise. (JavaScript: kept as written.)
// clang-format off
EM_JS(void, VibratePattern, (const int* pulses, int count), {
    if (typeof navigator == "undefined" || typeof navigator.vibrate != "function") return;
    var pattern = [];
    for (var i = 0; i < count; ++i) pattern.push(HEAP32[(pulses >> 2) + i]);
    try { navigator.vibrate(pattern); } catch (e) {}
});
// clang-format on

}  // namespace

WebHapticsBackend::Pattern WebHapticsBackend::For(engine::HapticKind kind) {
    using engine::HapticKind;
    // Lengths follow the gamepad rumble's; phones have one motor, so the notification kinds
    // are told apart by their rhythm instead of their strength.
    switch (kind) {
        case HapticKind::Selection:
            return {{10}, 1};
        case HapticKind::Light:
            return {{20}, 1};
        case HapticKind::Medium:
            return {{40}, 1};
        case HapticKind::Heavy:
            return {{70}, 1};
        case HapticKind::Success:
            return {{40, 60, 40}, 3};
        case HapticKind::Warning:
            return {{80, 80, 80}, 3};
        case HapticKind::Failure:
            return {{60, 50, 60, 50, 60}, 5};
        case HapticKind::Default:
            return {{300}, 1};
        case HapticKind::Vibrate:
            return {{400}, 1};
    }
    return {};
}

void WebHapticsBackend::Play(engine::HapticKind kind) {
    const Pattern pattern = For(kind);
    if (pattern.count > 0) {
        VibratePattern(pattern.pulses, pattern.count);
    }
}

}  // namespace frontend
