#include <gtest/gtest.h>

#include "engine/math/LineCircle.h"

namespace {

struct LineCircleCase {
    const char* name;
    glm::vec2 center;
    glm::vec2 p1;
    glm::vec2 p2;
    float radius;
    float expected;
};

class LineCircleTest : public ::testing::TestWithParam<LineCircleCase> {};

TEST_P(LineCircleTest, GivesTheFactorWhereTheLineLeavesTheCircle) {
    const LineCircleCase& c = GetParam();
    EXPECT_NEAR(engine::LineCircleIntersectionFactor(c.center, c.p1, c.p2, c.radius), c.expected,
                1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineCircleTest,
    ::testing::Values(
        // Through the centre: the exit on the far side, not the entry.
        LineCircleCase{"through_centre", {0, 0}, {-2, 0}, {2, 0}, 1.0f, 0.75f},
        LineCircleCase{"reversed_direction", {0, 0}, {2, 0}, {-2, 0}, 1.0f, 0.75f},
        // Starting inside: the one exit ahead.
        LineCircleCase{"start_inside", {0, 0}, {0, 0}, {2, 0}, 1.0f, 0.5f},
        // Off-centre chord: exit at x = sqrt(1 - 0.6^2) = 0.8.
        LineCircleCase{"off_centre_chord", {0, 0.6f}, {-2, 0}, {2, 0}, 1.0f, 0.7f},
        LineCircleCase{"tangent", {0, 1}, {-2, 0}, {2, 0}, 1.0f, 0.5f},
        // Misses: the foot of the perpendicular from the centre.
        LineCircleCase{"miss_gives_nearest_point", {1, 5}, {-2, 0}, {2, 0}, 1.0f, 0.75f},
        // The exit may lie beyond either end of the segment; the factor is not clamped.
        LineCircleCase{"exit_beyond_end", {5, 0}, {0, 0}, {1, 0}, 1.0f, 6.0f},
        LineCircleCase{"circle_behind_start", {-5, 0}, {0, 0}, {1, 0}, 1.0f, -4.0f},
        LineCircleCase{"diagonal", {0, 0}, {-1, -1}, {1, 1}, 1.4142136f, 1.0f},
        LineCircleCase{"zero_radius_on_line", {1, 0}, {0, 0}, {2, 0}, 0.0f, 0.5f},
        // No segment to speak of: the end.
        LineCircleCase{"coincident_points", {0, 0}, {3, 3}, {3, 3}, 1.0f, 1.0f},
        LineCircleCase{"almost_coincident_points", {0, 0}, {3, 3}, {3.000001f, 3}, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<LineCircleCase>& param) { return param.param.name; });

}  // namespace
