#pragma once

#include <cstdint>

namespace engine {

// The clock game code reads. The frame loop owns it and advances it; everything else
// reads it through the scene. During a physics step deltaTime reads as fixedDeltaTime,
// so code that runs in either phase integrates with the step it is in.
struct Time {
    float deltaTime = 0.0f;             // seconds of game time this frame (or physics step)
    float unscaledDeltaTime = 0.0f;     // seconds of real time this frame
    float fixedDeltaTime = 0.02f;       // seconds of one physics step
    float timeScale = 1.0f;             // game seconds per real second, >= 0
    double time = 0.0;                  // game seconds since the loop started
    double fixedTime = 0.0;             // game seconds at the latest physics step
    double realtimeSinceStartup = 0.0;  // real seconds since the loop started
    std::int64_t frameCount = 0;        // frames begun so far; the first frame is 1
    bool inFixedStep = false;           // true while a physics step runs
};

}  // namespace engine
