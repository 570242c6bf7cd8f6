/*
 * Checks the seeded random generator: equal seeds repeat, ranges keep their bounds, and sphere
 * points follow a fixed order of draws. Two generators with one seed are advanced in step and
 * compared, so an extra or missing draw in either shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "engine/math/Random.h"

namespace {

TEST(RandomTest, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
    engine::Random a(42);
    engine::Random b(42);
    engine::Random c(43);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000000);
        EXPECT_EQ(x, b.Range(0, 1000000));
        // Different seeds may still agree by chance, so a few equal draws out of 100 are allowed.
        differences += x != c.Range(0, 1000000) ? 1 : 0;
    }
    EXPECT_GT(differences, 90);
}

TEST(RandomTest, IntegerRangeExcludesItsMaximumAndCoversTheRest) {
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, EmptyIntegerRangeGivesItsMinimum) {
    engine::Random random(7);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A maximum below the minimum counts as empty too.
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, RealRangeIncludesBothEndsAndStaysInside) {
    engine::Random random(3);
    for (int i = 0; i < 5000; ++i) {
        const float value = random.Range(0.7f, 1.5f);
        ASSERT_GE(value, 0.7f);
        ASSERT_LE(value, 1.5f);
    }
    EXPECT_FLOAT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, PointsInsideTheUnitSphere) {
    engine::Random random(11);
    for (int i = 0; i < 1000; ++i) {
        const glm::vec3 p = random.InsideUnitSphere();
        // The slack covers rounding in the length's square root.
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
    }
}

// x, y and z are the first, second and third draw with every compiler (a constructor's
// arguments would be drawn in the compiler's order, and the browser's differs from g++'s).
TEST(RandomTest, SpherePointTakesItsDrawsInOrder) {
    engine::Random sphere(29);
    engine::Random draws(29);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 p = sphere.InsideUnitSphere();
        glm::vec3 expected;
        // A point outside the sphere is dropped whole and three new draws are made: (0.9, 0.9, 0)
        // has a squared length of 1.62 and is rejected, (0.5, 0.5, 0.5) has 0.75 and is kept.
        do {
            expected.x = draws.Range(-1.0f, 1.0f);
            expected.y = draws.Range(-1.0f, 1.0f);
            expected.z = draws.Range(-1.0f, 1.0f);
        } while (glm::dot(expected, expected) > 1.0f);
        ASSERT_EQ(p, expected) << "point " << i;
    }
}

}  // namespace
