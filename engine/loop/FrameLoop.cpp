#include "engine/loop/FrameLoop.h"

#include <algorithm>

namespace engine {

FrameLoop::FrameLoop(FramePhases& phases, Time& time) : _phases(phases), _time(time) {}

void FrameLoop::RunFrame(float realSeconds) {
    const float real = std::clamp(realSeconds, 0.0f, kMaxFrameSeconds);
    const float game = real * _time.timeScale;

    _time.frameCount += 1;
    _time.unscaledDeltaTime = real;
    _time.realtimeSinceStartup += real;
    _time.time += game;
    _phases.BeginFrame();

    // Physics steps catch the step clock up with the game clock, so the number of steps in
    // a run depends only on the game time that has passed, not on how it was cut in frames.
    const double step = _time.fixedDeltaTime;
    while (step > 0.0 && _time.fixedTime + step <= _time.time + 1e-9) {
        _time.fixedTime += step;
        _time.inFixedStep = true;
        _time.deltaTime = _time.fixedDeltaTime;
        _phases.PhysicsStep();
        _time.inFixedStep = false;
    }

    _time.deltaTime = game;
    _phases.Update();
    _phases.LateUpdate();
    _phases.Render();
    _phases.EndFrame();
}

void FrameLoop::RunFor(double gameSeconds, float frameSeconds) {
    // Stops at the frame boundary nearest the end, so float frame lengths that do not add
    // up exactly never cost an extra frame.
    const double end = _time.time + gameSeconds;
    const double halfFrame = 0.5 * frameSeconds * _time.timeScale;
    while (halfFrame > 0.0 && _time.time + halfFrame <= end) {
        RunFrame(frameSeconds);
    }
}

}  // namespace engine
