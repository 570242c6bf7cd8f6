#include "game/actors/movement/HeldUpWatch.h"

namespace Game::People::Module {

bool HeldUpWatch::Update(float remaining, double now) {
    // Out of reach (on the way, or on a longer way round after a new path) the count starts
    // afresh: only time spent close to the end without getting closer counts.
    if (remaining > _reach) {
        _nearest = std::numeric_limits<float>::infinity();
        return false;
    }
    // Measured from the nearest point so far, not the last frame's: a walker pushed back and
    // forth by avoidance gets a little closer every other frame and is still going nowhere.
    if (remaining < _nearest - _progress) {
        _nearest = remaining;
        _since = now;
    }
    return now - _since >= _seconds;
}

}  // namespace Game::People::Module
