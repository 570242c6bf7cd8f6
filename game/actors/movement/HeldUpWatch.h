#pragma once

#include <limits>

namespace Game::People::Module {

// Tells a walk that is held a step short of its end: someone standing on the last step of
// the way, or two people waiting for the same spot, keep the walker jittering there, moving
// (so it never counts as standing still) without getting any closer. Waiting for that step
// could wait for ever; such a walk is as near as it can get.
//
// Fed once a frame with the path left; held up once the path left has stayed within `reach`
// for `seconds` without shrinking by `progress` below the nearest it got. A fresh watch per
// move.
class HeldUpWatch {
public:
    // Units (>= 0), units (> 0), game seconds (> 0).
    HeldUpWatch(float reach, float progress, double seconds)
        : _reach(reach), _progress(progress), _seconds(seconds) {}

    // The path left now (units, >= 0) at game time `now`; true while the walk is held up.
    bool Update(float remaining, double now);

private:
    float _reach;
    float _progress;
    double _seconds;
    float _nearest = std::numeric_limits<float>::infinity();
    double _since = 0.0;  // game seconds: when the walk last got closer
};

}  // namespace Game::People::Module
