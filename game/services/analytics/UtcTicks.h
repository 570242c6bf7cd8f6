#pragma once

#include <chrono>
#include <cstdint>

namespace Korvan::Analytics {

// Dates as the play-time record stores them: ticks of 100 ns since 0001-01-01 00:00 UTC
// (proleptic Gregorian). Differences between dates are taken in ticks, never by turning a
// tick count back into a system_clock time: the clock's nanoseconds reach only about 292
// years either side of 1970, and a never-set date (0 ticks) lies far outside that.
class UtcTicks {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    // 1970-01-01 00:00 UTC in ticks.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The time in ticks, rounded down to a whole tick.
    static std::int64_t FromTimePoint(std::chrono::system_clock::time_point time) {
        return UnixEpochTicks + std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    }
};

}  // namespace Korvan::Analytics
