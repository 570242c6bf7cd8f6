/*
 * Turns stick positions into drags of the joystick. SetStick and ReleaseStick store the raw
 * position, and Apply then grabs and deflects, or releases, according to Deflection; OnFrameBegin
 * tries again for a stick held out while the joystick is not ours.
 */
#include "platform/desktop/GamepadStickDriver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace frontend {

GamepadStickDriver::GamepadStickDriver(engine::Joystick& joystick) : JoystickDriver(joystick) {}

void GamepadStickDriver::SetStick(glm::vec2 raw) {
    // A NaN or infinite axis counts as centre, which ends a running drag.
    _raw = std::isfinite(raw.x) && std::isfinite(raw.y) ? raw : glm::vec2(0.0f);
    Apply();
}

glm::vec2 GamepadStickDriver::FromControllerAxes(int x, int y) {
    // -32768 is one step further than 32767; clamping keeps both ends at exactly 1.
    const auto unit = [](int value) {
        return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    };
    return {unit(x), -unit(y)};
}

void GamepadStickDriver::ReleaseStick() {
    _raw = glm::vec2(0.0f);
    Apply();
}

glm::vec2 GamepadStickDriver::Deflection() const {
    const float length = glm::length(_raw);
    // The 0.99 cap keeps the divisor below above zero.
    const float zone = std::clamp(deadZone, 0.0f, 0.99f);
    if (length <= zone) {
        return glm::vec2(0.0f);
    }
    // Square-gated sticks reach past 1 on the diagonals: full travel there is still 1.
    const float scaled = std::min(1.0f, (length - zone) / (1.0f - zone));
    // With a zone of 0.24, a raw (0.62, 0) gives 0.38 / 0.76 = 0.5, so the result is (0.5, 0).
    return _raw * (scaled / length);
}

void GamepadStickDriver::OnFrameBegin(const engine::Time&) {
    if (!HoldsJoystick() && Deflection() != glm::vec2(0.0f)) {
        Apply();
    }
}

void GamepadStickDriver::Apply() {
    const glm::vec2 deflection = Deflection();
    if (deflection == glm::vec2(0.0f)) {
        Release();
        return;
    }
    if (Grab()) {
        Deflect(deflection);
    }
}

}  // namespace frontend
