#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/JoystickDriver.h"

namespace engine {

// The joystick from code: tests and the autoplay player. Either by hand (Begin, SetDirection,
// End) or from a timeline of steps played on the game clock.
class JoystickScriptDriver final : public JoystickDriver {
public:
    // One change of the stick, `time` game seconds after Play was called: held steps set the
    // deflection (starting a drag if none of this driver's is going on), a step that is not
    // held ends the drag.
    struct Step {
        double time = 0.0;          // game seconds after Play, >= 0, not decreasing
        glm::vec2 direction{0.0f};  // deflection, length 0..1 (longer is clamped)
        bool held = true;           // false: let go
    };

    explicit JoystickScriptDriver(Joystick& joystick);

    // Starts a drag; false when another driver holds the stick. The last direction set is
    // applied at once.
    bool Begin();
    // The deflection from now on. While no drag of this driver is going on it is kept for
    // the next Begin.
    void SetDirection(glm::vec2 direction);
    void End();

    // Plays the steps from now, replacing any timeline still playing. Each step is applied
    // in the input phase of the first frame whose game time reaches it, in order; a frame
    // that passes several applies them all, so none is skipped.
    void Play(std::vector<Step> steps);
    // Stops the timeline; the stick stays as the last step left it.
    void Stop();
    bool IsPlaying() const { return _next < _steps.size(); }

    void OnFrameBegin(const Time& time) override;

private:
    void ApplyStep(const Step& step);

    glm::vec2 _direction{0.0f};
    std::vector<Step> _steps;
    std::size_t _next = 0;
    double _startTime = 0.0;  // game seconds when Play was called
};

}  // namespace engine
