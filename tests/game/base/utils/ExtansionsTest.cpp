/*
 * Tests small helpers for clamped array access, float comparison, emptiness checks, random picks,
 * shuffling, random points in a box and addition without overflow. Several random tests run two
 * generators from the same seed: the helper uses one, and the test repeats the expected draws on
 * the other. They agree only while the helper makes the same draws in the same order, so changing
 * how many numbers it takes can break these tests even if its results still look random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "game/base/utils/Extansions.h"

namespace Korvan {
namespace {

TEST(ExtansionsTest, IndexOrLastClampsPastTheEnd) {
    const std::vector<int> levels = {10, 20, 30};
    struct Case {
        int index;
        int expected;
    };
    for (const Case& c : {Case{0, 10}, Case{1, 20}, Case{2, 30}, Case{3, 30}, Case{7, 30}}) {
        EXPECT_EQ(Extansions::IndexOrLast(levels, c.index), c.expected) << "index " << c.index;
    }
}

TEST(ExtansionsTest, IndexOrLastWorksForRealsObjectsAndPlainArraysByReference) {
    const float speeds[] = {1.5f, 2.5f};
    EXPECT_EQ(Extansions::IndexOrLast(speeds, 9), 2.5f);

    // Comparing addresses proves that the result is the array's own element, which a caller may
    // change; an equal copy would fail here.
    std::array<std::string, 2> names = {"first", "last"};
    std::string& last = Extansions::IndexOrLast(names, 5);
    EXPECT_EQ(&last, &names[1]);
}

TEST(ExtansionsDeathTest, IndexOrLastRejectsAnEmptyArrayAndANegativeIndex) {
    const std::vector<int> empty;
    const std::vector<int> levels = {1};
    EXPECT_DEATH(Extansions::IndexOrLast(empty, 0), "empty array");
    EXPECT_DEATH(Extansions::IndexOrLast(levels, -1), "negative index");
}

TEST(ExtansionsTest, IsEqFloatCountsADifferenceOfExactlyEps) {
    struct Case {
        float a, b, eps;
        bool equal;
    };
    // 1.5 - 1.0 is exactly 0.5 in binary, so the first two cases land right on eps and need an
    // inclusive comparison. With NaN the comparison is false, so it equals nothing.
    for (const Case& c : {Case{1.0f, 1.5f, 0.5f, true}, Case{1.5f, 1.0f, 0.5f, true},
                          Case{1.0f, 1.5001f, 0.5f, false}, Case{-2.0f, -2.0f, 0.0f, true},
                          Case{0.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f, false}}) {
        EXPECT_EQ(Extansions::IsEqFloat(c.a, c.b, c.eps), c.equal) << c.a << " vs " << c.b;
    }
}

TEST(ExtansionsTest, IsEqZeroUsesTheAbsoluteValue) {
    EXPECT_TRUE(Extansions::IsEqZero(0.0f, Extansions::ZeroEpsilon));
    EXPECT_TRUE(Extansions::IsEqZero(-0.0000005f, Extansions::ZeroEpsilon));
    // Without the absolute value this negative number would lie below the epsilon and count as
    // zero.
    EXPECT_FALSE(Extansions::IsEqZero(-0.00001f, Extansions::ZeroEpsilon));
    EXPECT_FALSE(Extansions::IsEqZero(0.00001f, Extansions::ZeroEpsilon));
}

TEST(ExtansionsTest, IsNullOrEmptyForTextSequencesAndAbsentOnes) {
    const std::string empty;
    const std::string a = "a";
    const char* none = nullptr;
    EXPECT_TRUE(Extansions::IsNullOrEmpty(empty));
    EXPECT_FALSE(Extansions::IsNullOrEmpty(a));
    EXPECT_TRUE(Extansions::IsNullOrEmpty(""));
    EXPECT_FALSE(Extansions::IsNullOrEmpty("a"));
    EXPECT_TRUE(Extansions::IsNullOrEmpty(none));
    EXPECT_TRUE(Extansions::IsNullOrEmpty(std::string_view()));

    const std::vector<int> noItems;
    const std::vector<int> items = {1};
    const std::vector<int>* absent = nullptr;
    const std::string* absentText = nullptr;
    EXPECT_TRUE(Extansions::IsNullOrEmpty(noItems));
    EXPECT_FALSE(Extansions::IsNullOrEmpty(items));
    EXPECT_TRUE(Extansions::IsNullOrEmpty(absent));
    // A pointer counts as empty in two cases: when it is null and when what it points to holds
    // nothing.
    EXPECT_TRUE(Extansions::IsNullOrEmpty(&noItems));
    EXPECT_FALSE(Extansions::IsNullOrEmpty(&items));
    EXPECT_TRUE(Extansions::IsNullOrEmpty(absentText));
    EXPECT_FALSE(Extansions::IsNullOrEmpty(&a));
    EXPECT_TRUE(Extansions::IsNullOrEmpty(std::list<float>()));
    EXPECT_FALSE(Extansions::IsNullOrEmpty(std::map<int, int>{{1, 2}}));
}

TEST(ExtansionsTest, GetRandonElementTakesThePositionOfOneIntegerDraw) {
    const std::vector<std::string> names = {"cat", "dog", "pig", "rabbit"};
    engine::Random random(42);
    engine::Random reference(42);
    for (int i = 0; i < 50; ++i) {
        const std::string& picked = Extansions::GetRandonElement(random, names);
        EXPECT_EQ(&picked, &names[static_cast<std::size_t>(reference.Range(0, 4))]);
    }
}

TEST(ExtansionsTest, GetRandonElementReachesEveryElement) {
    // A list has no indexing, so this also covers sequences that must be walked to the drawn
    // position. The fixed seed makes the 200 draws the same on each run.
    const std::list<int> items = {1, 2, 3};
    engine::Random random(7);
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.push_back(Extansions::GetRandonElement(random, items));
    }
    for (const int item : items) {
        EXPECT_NE(std::ranges::find(seen, item), seen.end()) << item;
    }
}

TEST(ExtansionsDeathTest, GetRandonElementRejectsAnEmptySequence) {
    engine::Random random;
    std::vector<int> empty;
    EXPECT_DEATH(Extansions::GetRandonElement(random, empty), "empty sequence");
}

TEST(ExtansionsTest, RandomizeListKeepsEveryElementAndLeavesTheArgument) {
    const std::vector<int> list = {1, 2, 2, 3, 4};
    engine::Random random(3);
    // A single shuffle may by chance return the original order, so a change is required only once
    // in the 20 runs.
    bool someOrderChanged = false;
    for (int run = 0; run < 20; ++run) {
        const std::vector<int> shuffled = Extansions::RandomizeList(random, list);
        EXPECT_EQ(list, (std::vector<int>{1, 2, 2, 3, 4}));
        ASSERT_EQ(shuffled.size(), list.size());
        EXPECT_TRUE(std::ranges::is_permutation(shuffled, list));
        someOrderChanged = someOrderChanged || shuffled != list;
    }
    EXPECT_TRUE(someOrderChanged);
}

TEST(ExtansionsTest, RandomizeListDrawsLikeRepeatedRandomPicks) {
    const std::vector<char> list = {'a', 'b', 'c', 'd'};
    engine::Random random(11);
    engine::Random reference(11);
    std::vector<char> work = list;
    std::vector<char> expected;
    while (!work.empty()) {
        // Each draw covers only what is left, and erasing keeps the order of the rest: drawing 1
        // from a, b, c, d takes b and leaves a, c, d, so the next range is 0 to 3. Filling the gap
        // with the last element would give another order.
        const auto position = reference.Range(0, static_cast<int>(work.size()));
        expected.push_back(work[static_cast<std::size_t>(position)]);
        work.erase(work.begin() + position);
    }
    EXPECT_EQ(Extansions::RandomizeList(random, list), expected);
}

TEST(ExtansionsTest, RandomizeListEndsOnValuesEqualToNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::Random random(5);
    // NaN differs even from itself, so a shuffle that removed picked elements by value would never
    // find these and could loop forever. Removal has to go by position.
    const std::vector<float> list = {nan, 1.0f, nan};
    const std::vector<float> shuffled = Extansions::RandomizeList(random, list);
    ASSERT_EQ(shuffled.size(), 3u);
    EXPECT_EQ(std::ranges::count_if(shuffled, [](float v) { return v != v; }), 2);
    EXPECT_EQ(std::ranges::count(shuffled, 1.0f), 1);
}

TEST(ExtansionsTest, GetRandomPositionInsideStaysInTheBoxAndDrawsXThenYThenZ) {
    engine::Random random(9);
    engine::Random reference(9);
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 p = Extansions::GetRandomPositionInside(random, {0, 0, 0}, {2, 0, 4});
        EXPECT_GE(p.x, -1.0f);
        EXPECT_LE(p.x, 1.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_GE(p.z, -2.0f);
        EXPECT_LE(p.z, 2.0f);
        // The box spans half its size on either side of the centre: 2 gives -1 to 1 in x. Separate
        // statements fix the draw order, which C++ leaves open for function arguments, and the
        // flat y axis still takes its draw.
        const float x = reference.Range(-1.0f, 1.0f);
        const float y = reference.Range(0.0f, 0.0f);
        const float z = reference.Range(-2.0f, 2.0f);
        EXPECT_EQ(p, glm::vec3(x, y, z));
    }
}

TEST(ExtansionsTest, GetRandomPositionInsideIsCentredOnTheCentre) {
    engine::Random random(1);
    const glm::vec3 p = Extansions::GetRandomPositionInside(random, {10, 5, -3}, {0, 0, 0});
    EXPECT_EQ(p, glm::vec3(10, 5, -3));
}

}  // namespace
TEST(ExtansionsTest, SaturatingAddStopsAtTheEndsOfTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int a, b, sum;
    };
    // kMin + kMax is -1 and 100 - kMax also fits, so opposite signs never clamp. kMax - 1 plus 1
    // reaches the limit exactly; one more would overflow, which is undefined for a plain int sum.
    const Case cases[] = {
        {2, 3, 5},        {kMax, 1, kMax},  {kMax - 1, 1, kMax}, {kMax, kMax, kMax},
        {kMin, -1, kMin}, {kMin, kMax, -1}, {-5, 3, -2},         {100, -kMax, 100 - kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Korvan::Extansions::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

}  // namespace Korvan
