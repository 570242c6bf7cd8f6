#pragma once

#include "engine/loop/FramePhases.h"
#include "engine/loop/Time.h"

namespace engine {

// Runs frames: advances the clock, runs as many fixed physics steps as the game time that
// has passed holds, then the frame phases. A headless run calls RunFrame with the same
// frame time every time, so the whole run is a pure function of its seed and inputs.
class FrameLoop {
public:
    // The frame time of headless runs: 60 frames per game second.
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
    // A long stall (a breakpoint, a dragged window) is not caught up in one frame.
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

    FrameLoop(FramePhases& phases, Time& time);

    // One frame of realSeconds of real time (scaled by time.timeScale for game time).
    void RunFrame(float realSeconds = kHeadlessFrameSeconds);
    // Runs headless frames that add up to gameSeconds of game time (to the nearest frame).
    void RunFor(double gameSeconds, float frameSeconds = kHeadlessFrameSeconds);

    Time& GetTime() { return _time; }

private:
    FramePhases& _phases;
    Time& _time;
};

}  // namespace engine
