#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Joystick;
struct Time;

// Something that moves the joystick: the base of the pointer, keyboard and script drivers.
// Drivers know nothing of any window system; the front end turns its events into their
// calls. A driver is made and owned by its joystick (Joystick::AddDriver).
class JoystickDriver {
public:
    explicit JoystickDriver(Joystick& joystick) : _joystick(joystick) {}
    virtual ~JoystickDriver() = default;
    JoystickDriver(const JoystickDriver&) = delete;
    JoystickDriver& operator=(const JoystickDriver&) = delete;

    Joystick& GetJoystick() const { return _joystick; }
    // Whether this driver's drag is the one going on.
    bool HoldsJoystick() const;

    // The input phase of every frame, with the frame's clock already advanced.
    virtual void OnFrameBegin(const Time& time);

protected:
    // See Joystick::Grab, Deflect and Release.
    bool Grab();
    void Deflect(glm::vec2 deflection);
    void Release();

private:
    Joystick& _joystick;
};

}  // namespace engine
