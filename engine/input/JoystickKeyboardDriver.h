#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/input/JoystickDriver.h"

namespace engine {

// The joystick from the keyboard: W A S D and the arrow keys push it up, left, down and
// right, the pressed directions adding up to a unit-length deflection (diagonals
// included; opposite keys cancel). The drag starts when the first key goes down and ends
// when the last one comes up. W and the up arrow (and so on) are one direction: holding
// both and letting one go keeps pushing.
//
// Keys held while another driver has the stick take it over at the next frame once it is
// free.
class JoystickKeyboardDriver final : public JoystickDriver {
public:
    enum class Key : std::uint8_t { W, A, S, D, Up, Left, Down, Right };

    explicit JoystickKeyboardDriver(Joystick& joystick);

    // A key that is already down (auto-repeat) changes nothing.
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Lets every key go (the window lost focus).
    void ReleaseAll();

    bool IsPressed(Key key) const;
    // The deflection the pressed keys ask for: zero or unit length.
    glm::vec2 PressedDirection() const;

    void OnFrameBegin(const Time& time) override;

private:
    // Brings the joystick in line with the pressed keys.
    void Apply();

    std::uint8_t _pressed = 0;  // one bit per Key
};

}  // namespace engine
