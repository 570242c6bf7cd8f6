#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/SceneModule.h"

namespace engine {

class JoystickDriver;

// The on-screen joystick the player steers with, one per scene
// (scene.GetModule<Joystick>()); game code keeps a reference to it for the scene's life.
//
// It is fed by drivers it owns (AddDriver): a pointer drag, the keyboard, a script. One
// driver holds the stick at a time, from its drag start to its drag end; the others are
// ignored meanwhile, so a key pressed during a touch drag cannot end the drag. Drivers get
// a call in the input phase of every frame (before the physics steps and Update).
class Joystick final : public SceneModule {
public:
    explicit Joystick(Scene& scene);
    ~Joystick() override;

    float handleRadius = 100.0f;  // screen pixels from the centre to full deflection, > 0
    float deadZone = 0.0f;        // deflections shorter than this (0..1) read as zero

    // The deflection: length 0 at rest to 1 at full deflection, x to the right and y up the
    // screen (away from the camera). Zero while no drag is going on.
    glm::vec2 Direction() const { return _direction; }
    bool IsDragging() const { return _holder != nullptr; }

    // Raised once when a drag begins (IsDragging() already true) and once when it ends
    // (IsDragging() already false, Direction() zero).
    Event<> OnDragStart;
    Event<> OnDragEnd;

    // Makes a driver the joystick owns: Driver(joystick, args...).
    template <class Driver, class... Args>
    Driver& AddDriver(Args&&... args) {
        auto driver = std::make_unique<Driver>(*this, std::forward<Args>(args)...);
        Driver& ref = *driver;
        _drivers.push_back(std::move(driver));
        return ref;
    }

    // Input comes before every other module's work of the frame.
    int Order() const override { return -1000; }
    void OnFrameBegin() override;

private:
    friend class JoystickDriver;

    // Starts a drag held by the driver; false when another driver holds the stick. A driver
    // that already holds it gets true and no second drag start.
    bool Grab(const JoystickDriver& driver);
    // Sets the deflection (clamped to length 1, then the dead zone) if the driver holds it.
    void Deflect(const JoystickDriver& driver, glm::vec2 deflection);
    // Ends the drag if the driver holds it.
    void Release(const JoystickDriver& driver);
    bool IsHeldBy(const JoystickDriver& driver) const { return _holder == &driver; }

    std::vector<std::unique_ptr<JoystickDriver>> _drivers;
    const JoystickDriver* _holder = nullptr;
    glm::vec2 _direction{0.0f};
};

}  // namespace engine
