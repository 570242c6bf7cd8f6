#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

// Seedable random numbers with the ranges game code expects: integers with an exclusive
// maximum, reals with an inclusive one. The generator is our own (xoshiro128**) and so is
// every mapping to a range, so a seed gives the same sequence on every platform and
// standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);

    void SetSeed(std::uint64_t seed);

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A real in [minInclusive, maxInclusive]; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // A real in [0, 1], both ends included.
    float Value();
    // A point inside (or on) the sphere of radius 1 around the origin.
    glm::vec3 InsideUnitSphere();

    std::uint32_t NextUInt();

private:
    std::uint32_t _state[4];
};

}  // namespace engine
