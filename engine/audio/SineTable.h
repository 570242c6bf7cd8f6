#pragma once

#include <array>
#include <cstddef>

namespace engine {

// One cycle of a sine wave, read with linear interpolation: within 1.2e-6 of the true
// sine, far below the quietest step 16-bit output can hold, at a fraction of a sine's
// cost per sample (a launch synthesises a minute of tones).
class SineTable {
public:
    SineTable();

    // sin(2π·phase) for a phase in [0, 1).
    float At(double phase) const {
        const double position = phase * static_cast<double>(kSteps);
        const auto index = static_cast<std::size_t>(position);
        const double fraction = position - static_cast<double>(index);
        const double low = _values[index];
        return static_cast<float>(low + fraction * (_values[index + 1] - low));
    }

private:
    static constexpr std::size_t kSteps = 2048;  // a power of two: the scaling above is exact
    std::array<double, kSteps + 1> _values{};
};

}  // namespace engine
