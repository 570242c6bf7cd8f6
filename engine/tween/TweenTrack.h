#pragma once

#include "engine/tween/TweenOptions.h"

namespace engine {

// What one tween animates and how: it reads the start from its target, blends towards the
// end and writes the result back. A tween owns one track and tells it where in the motion
// it is; the track knows nothing of time, loops or callbacks.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;

    // Reads the start value from the target now and works out the end value: the end as
    // given, or for a relative tween the start moved by it.
    virtual void Capture(bool relative) = 0;
    // Works the end value out again from a new given end, keeping the captured start.
    virtual void SetEnd(const TweenValue& end, bool relative) = 0;
    // Writes the value at the eased progress (0 = start, 1 = end, beyond for overshooting
    // curves) of loop `increments` of an incremental tween (0 for every other tween).
    virtual void Apply(float progress, int increments) = 0;
    // How far one loop goes from start to end, in the units a speed-based tween's speed is
    // given in (world units, degrees, colour or number units).
    virtual float Distance() const = 0;
};

}  // namespace engine
