/*
 * Keeps the pressed keys as a bit set and, on each change, has Apply grab, deflect or release the
 * joystick to match.
 */
#include "engine/input/JoystickKeyboardDriver.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

using Key = JoystickKeyboardDriver::Key;

// The eight keys fill the byte exactly; a ninth would need a wider type here and in _pressed.
std::uint8_t Bit(Key key) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(key));
}

}  // namespace

JoystickKeyboardDriver::JoystickKeyboardDriver(Joystick& joystick) : JoystickDriver(joystick) {}

void JoystickKeyboardDriver::KeyDown(Key key) {
    if (IsPressed(key)) {
        return;
    }
    _pressed |= Bit(key);
    Apply();
}

void JoystickKeyboardDriver::KeyUp(Key key) {
    if (!IsPressed(key)) {
        return;
    }
    _pressed &= static_cast<std::uint8_t>(~Bit(key));
    Apply();
}

void JoystickKeyboardDriver::ReleaseAll() {
    _pressed = 0;
    Apply();
}

bool JoystickKeyboardDriver::IsPressed(Key key) const {
    return (_pressed & Bit(key)) != 0;
}

glm::vec2 JoystickKeyboardDriver::PressedDirection() const {
    const auto held = [this](Key a, Key b) { return IsPressed(a) || IsPressed(b) ? 1.0f : 0.0f; };
    const glm::vec2 sum{held(Key::D, Key::Right) - held(Key::A, Key::Left),
                        held(Key::W, Key::Up) - held(Key::S, Key::Down)};
    // Normalizing a zero vector would divide by zero. W with D sums to (1, 1) and becomes about
    // (0.71, 0.71).
    return sum == glm::vec2(0.0f) ? sum : glm::normalize(sum);
}

void JoystickKeyboardDriver::OnFrameBegin(const Time&) {
    // Retries a grab that failed while another driver held the stick; once held, key changes alone
    // update it.
    if (_pressed != 0 && !HoldsJoystick()) {
        Apply();
    }
}

void JoystickKeyboardDriver::Apply() {
    // Tests the keys, not the direction: A with D gives zero deflection but keeps the drag going.
    if (_pressed == 0) {
        Release();
        return;
    }
    if (Grab()) {
        Deflect(PressedDirection());
    }
}

}  // namespace engine
