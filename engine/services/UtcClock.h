#pragma once

#include <chrono>
#include <functional>

#include "engine/object/SceneModule.h"

namespace engine {

// The game's one notion of "now" as a UTC date: what the session timer stamps its record
// with, what level start times and "time_spent" are measured with, what the registration
// day is counted from. One per scene, reached with scene.GetModule<UtcClock>().
//
// By default it is the device's wall clock. A headless run, which steps far faster than
// the wall clock moves, makes it follow the loop instead (FollowLoop): it then moves with
// the run's real seconds as the loop counts them (Time::realtimeSinceStartup), so a
// headless run dates everything as a session played at that pace would. Tests set a source
// of their own.
class UtcClock final : public SceneModule {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    explicit UtcClock(Scene& scene);

    TimePoint Now() const;

    // From now on: loopStart plus the seconds the scene's loop has run.
    void FollowLoop(TimePoint loopStart);
    // From now on: whatever source says; an empty source restores the wall clock.
    void SetSource(Source source);

private:
    Source _source;
};

}  // namespace engine
