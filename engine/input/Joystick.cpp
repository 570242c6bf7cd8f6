#include "engine/input/Joystick.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/input/JoystickDriver.h"
#include "engine/object/Scene.h"

namespace engine {

Joystick::Joystick(Scene& scene) : SceneModule(scene) {}

// The drivers go with the joystick; no drag end is raised then, since whoever listens may
// already be gone.
Joystick::~Joystick() = default;

void Joystick::OnFrameBegin() {
    const Time& time = GetScene().GetTime();
    // Index loop: a driver's frame call may add another driver.
    for (std::size_t i = 0; i < _drivers.size(); ++i) {
        _drivers[i]->OnFrameBegin(time);
    }
}

bool Joystick::Grab(const JoystickDriver& driver) {
    if (_holder != nullptr) {
        return _holder == &driver;
    }
    _holder = &driver;
    _direction = glm::vec2(0.0f);
    OnDragStart();
    return true;
}

void Joystick::Deflect(const JoystickDriver& driver, glm::vec2 deflection) {
    if (!IsHeldBy(driver)) {
        return;
    }
    const float length = glm::length(deflection);
    if (!std::isfinite(length)) {
        // A broken driver value must not leak NaN into the player's velocity.
        _direction = glm::vec2(0.0f);
        return;
    }
    if (length > 1.0f) {
        deflection /= length;
    }
    _direction = length < deadZone ? glm::vec2(0.0f) : deflection;
}

void Joystick::Release(const JoystickDriver& driver) {
    if (!IsHeldBy(driver)) {
        return;
    }
    _holder = nullptr;
    _direction = glm::vec2(0.0f);
    OnDragEnd();
}

}  // namespace engine
