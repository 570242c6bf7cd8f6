#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <glm/vec3.hpp>
#include <iterator>
#include <limits>
#include <ranges>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/math/Random.h"
#include "engine/object/Transform.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace Korvan {

// Small operations shared across the game. The random ones take the random source first:
// it belongs to the scene, so a run stays a pure function of its seed.
class Extansions {
public:
    // The tolerance the game uses with IsEqZero.
    static constexpr float ZeroEpsilon = 0.000001f;

    // a + b held to the int range: stored counters and money stop at the top (or bottom)
    // instead of wrapping round, which would also be undefined behaviour.
    static constexpr int SaturatingAdd(int a, int b) {
        const long long sum = static_cast<long long>(a) + b;
        return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    }

    // The transform's world position on the ground plane (y = 0).
    static glm::vec3 GetXZPosition(const engine::Transform& transform) {
        glm::vec3 position = transform.GetPosition();
        position.y = 0.0f;
        return position;
    }

    // |a - b| <= eps; a difference of exactly eps counts as equal.
    static bool IsEqFloat(float a, float b, float eps);
    // |a| <= eps.
    static bool IsEqZero(float a, float eps);

    // Absent (null) or without elements. Text counts as a sequence of characters.
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    template <std::ranges::forward_range Sequence>
    requires(!std::convertible_to<const Sequence&, std::string_view>) static bool IsNullOrEmpty(
        const Sequence& sequence) {
        return std::ranges::empty(sequence);
    }
    template <class Sequence>
    static bool IsNullOrEmpty(const Sequence* sequence) {
        return sequence == nullptr || IsNullOrEmpty(*sequence);
    }

    // The element at index, or the last one past the end: per-level tuning arrays keep
    // their last value for every level beyond them. The array must not be empty and the
    // index not negative. Takes lvalues only, so the reference it returns cannot dangle.
    template <std::ranges::random_access_range Array>
    requires std::ranges::sized_range<Array>
    static std::ranges::range_reference_t<Array> IndexOrLast(Array& items, int index) {
        const std::ptrdiff_t count = std::ranges::ssize(items);
        ENGINE_ASSERT(count > 0,
                      "Extansions::IndexOrLast on an empty array: a per-level array set in the "
                      "scene needs at least one entry");
        ENGINE_ASSERT(index >= 0,
                      "Extansions::IndexOrLast with a negative index: levels start at 0");
        return std::ranges::begin(items)[std::min<std::ptrdiff_t>(index, count - 1)];
    }

    // A uniformly random element: the one at a position drawn from 0 to count - 1.
    template <std::ranges::forward_range Sequence>
    requires std::ranges::sized_range<Sequence>
    static std::ranges::range_reference_t<Sequence> GetRandonElement(engine::Random& random,
                                                                     Sequence& sequence) {
        const int position = RandomPosition(random, std::ranges::ssize(sequence));
        return *std::ranges::next(std::ranges::begin(sequence), position);
    }

    // The same elements in a random order, drawn one by one; the argument is left as it is.
    template <class T>
    static std::vector<T> RandomizeList(engine::Random& random, const std::vector<T>& list) {
        std::vector<T> work = list;
        std::vector<T> result;
        result.reserve(list.size());
        while (!work.empty()) {
            // The same draw GetRandonElement makes; the position is kept for the case below.
            const int position = RandomPosition(random, std::ssize(work));
            T picked = work[static_cast<std::size_t>(position)];
            // The first equal element goes, as the pick is only known by value. A value
            // that equals nothing, itself included (a NaN), goes from where it was picked;
            // otherwise it would never leave the work list.
            auto removed = std::ranges::find(work, picked);
            if (removed == work.end()) {
                removed = work.begin() + position;
            }
            work.erase(removed);
            result.push_back(std::move(picked));
        }
        return result;
    }

    // On each axis a random number from centre - size/2 to centre + size/2 (both
    // included), drawn in the order x, y, z.
    static glm::vec3 GetRandomPositionInside(engine::Random& random, glm::vec3 centre,
                                             glm::vec3 size);

    // Plays the named clip on the player when there is one. Panels whose clip player the
    // scene leaves unset simply do not animate: the one operation here that takes an
    // absent argument.
    static void SafeAnimationPlay(engine::ClipPlayer* clips, std::string_view name);

private:
    static int RandomPosition(engine::Random& random, std::ptrdiff_t count) {
        ENGINE_ASSERT(count > 0, "Extansions::GetRandonElement on an empty sequence");
        return random.Range(0, static_cast<int>(count));
    }
};

}  // namespace Korvan
