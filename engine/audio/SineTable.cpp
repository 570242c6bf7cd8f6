#include "engine/audio/SineTable.h"

#include <cmath>
#include <numbers>

namespace engine {

SineTable::SineTable() {
    // The first quarter from the sine itself, the rest mirrored from it, so the table is
    // exactly as symmetric as the wave.
    constexpr std::size_t kQuarter = kSteps / 4;
    for (std::size_t i = 0; i <= kQuarter; ++i) {
        _values[i] =
            std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(kSteps));
    }
    for (std::size_t i = kQuarter + 1; i <= 2 * kQuarter; ++i) {
        _values[i] = _values[2 * kQuarter - i];
    }
    for (std::size_t i = 2 * kQuarter + 1; i <= kSteps; ++i) {
        _values[i] = -_values[i - 2 * kQuarter];
    }
}

}  // namespace engine
