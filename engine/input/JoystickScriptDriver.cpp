#include "engine/input/JoystickScriptDriver.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/input/Joystick.h"
#include "engine/loop/Time.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

// Frame times are float sums; a step due at 0.5 s must not slip a frame because 30 frames
// of 1/60 s add up to a hair under it.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

JoystickScriptDriver::JoystickScriptDriver(Joystick& joystick) : JoystickDriver(joystick) {}

bool JoystickScriptDriver::Begin() {
    if (!Grab()) {
        return false;
    }
    Deflect(_direction);
    return true;
}

void JoystickScriptDriver::SetDirection(glm::vec2 direction) {
    _direction = direction;
    Deflect(direction);
}

void JoystickScriptDriver::End() {
    Release();
}

void JoystickScriptDriver::Play(std::vector<Step> steps) {
    ENGINE_ASSERT(std::is_sorted(steps.begin(), steps.end(),
                                 [](const Step& a, const Step& b) { return a.time < b.time; }),
                  "joystick script steps must be given in time order");
    _steps = std::move(steps);
    _next = 0;
    _startTime = GetJoystick().GetScene().GetTime().time;
}

void JoystickScriptDriver::Stop() {
    _steps.clear();
    _next = 0;
}

void JoystickScriptDriver::OnFrameBegin(const Time& time) {
    while (_next < _steps.size() && _startTime + _steps[_next].time <= time.time + kTimeTolerance) {
        // A copy: a drag handler may Play or Stop, which replaces the steps.
        const Step step = _steps[_next++];
        ApplyStep(step);
    }
}

void JoystickScriptDriver::ApplyStep(const Step& step) {
    if (!step.held) {
        End();
        return;
    }
    SetDirection(step.direction);
    if (!HoldsJoystick()) {
        Begin();
    }
}

}  // namespace engine
