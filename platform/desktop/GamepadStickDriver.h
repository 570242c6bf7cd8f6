#pragma once

#include <glm/vec2.hpp>

#include "engine/input/JoystickDriver.h"

namespace frontend {

// The joystick from a gamepad's left stick. A stick never rests exactly at its centre, so
// positions inside a round dead zone count as rest; outside it the deflection is rescaled
// to grow from 0 at the dead zone's edge to 1 at full travel, so the player can still
// creep. Leaving the dead zone starts the drag, coming back into it ends it; while another
// driver holds the joystick the stick waits and takes over at the next frame once it is
// free (as the keyboard does).
class GamepadStickDriver final : public engine::JoystickDriver {
public:
    // Radius of the rest zone as a fraction of full travel, 0..1 (exclusive). 0.24 is the
    // common thumbstick dead zone of desktop pads (7849 of 32767).
    float deadZone = 0.24f;

    explicit GamepadStickDriver(engine::Joystick& joystick);

    // The stick's raw position, x right and y up, each -1..1 (longer than 1 is clamped).
    void SetStick(glm::vec2 raw);
    // The stick as SDL reports a game controller's axes: -32768..32767 each, y down.
    static glm::vec2 FromControllerAxes(int x, int y);
    // Lets go (the pad was unplugged, the window lost focus).
    void ReleaseStick();

    // The deflection the stick asks for after the dead zone: length 0..1.
    glm::vec2 Deflection() const;

    void OnFrameBegin(const engine::Time& time) override;

private:
    void Apply();

    glm::vec2 _raw{0.0f};
};

}  // namespace frontend
