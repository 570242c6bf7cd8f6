/*
 * Reads the time from a replaceable function, or the system clock while none is set; the latest
 * FollowLoop or SetSource call wins.
 */
#include "engine/services/UtcClock.h"

#include <utility>

#include "engine/loop/Time.h"
#include "engine/object/Scene.h"

namespace engine {

UtcClock::UtcClock(Scene& scene) : SceneModule(scene) {}

UtcClock::TimePoint UtcClock::Now() const {
    return _source ? _source() : std::chrono::system_clock::now();
}

void UtcClock::FollowLoop(TimePoint loopStart) {
    const Time& time = GetScene().GetTime();
    // Captures the clock by reference, so each Now reads its current seconds.
    _source = [loopStart, &time] {
        return loopStart + std::chrono::duration_cast<TimePoint::duration>(
                               std::chrono::duration<double>(time.realtimeSinceStartup));
    };
}

void UtcClock::SetSource(Source source) {
    _source = std::move(source);
}

}  // namespace engine
