#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/nav/NeighbourGrid.h"

namespace {

using engine::NeighbourGrid;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::vector<std::uint32_t> Visited(const NeighbourGrid& grid, glm::vec2 centre, float reach) {
    std::vector<std::uint32_t> visited;
    grid.ForEachNear(centre, reach, [&](std::uint32_t number, glm::vec2 point) {
        // The point handed over is the one filed under the number.
        EXPECT_EQ(point, grid.PointOf(number));
        visited.push_back(number);
    });
    return visited;
}

std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> numbers) {
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool InSquare(glm::vec2 point, glm::vec2 centre, float reach) {
    return point.x >= centre.x - reach && point.x <= centre.x + reach &&
           point.y >= centre.y - reach && point.y <= centre.y + reach;
}

// Every point in the query square is met, each point at most once, and nothing that was
// left out of the filing; checked against every point for crowds of several spreads, from
// a clinic's room to points scattered over kilometres (where the cells grow).
TEST(NeighbourGridTest, EveryPointInTheSquareIsMetExactlyOnce) {
    struct Case {
        const char* name;
        int points;
        float spread;  // metres, half the side of the square they are scattered over
    };
    const Case cases[] = {
        {"one", 1, 0.0f},       {"crowded room", 500, 12.0f},  {"clinic", 300, 25.0f},
        {"town", 400, 2000.0f}, {"all on one spot", 50, 0.0f},
    };
    engine::Random random(7);
    NeighbourGrid grid(2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<glm::vec2> points;
        grid.Clear();
        for (int i = 0; i < c.points; ++i) {
            const glm::vec2 point{random.Range(-c.spread, c.spread) + 3.0f,
                                  random.Range(-c.spread, c.spread) - 7.0f};
            points.push_back(point);
            grid.Add(point);
        }
        grid.Finish();
        ASSERT_EQ(grid.PointCount(), points.size());
        for (int query = 0; query < 200; ++query) {
            const glm::vec2 centre{random.Range(-1.5f * c.spread, 1.5f * c.spread) + 3.0f,
                                   random.Range(-1.5f * c.spread, 1.5f * c.spread) - 7.0f};
            const float reach = random.Range(0.1f, 8.0f);
            std::vector<std::uint32_t> visited = Visited(grid, centre, reach);
            std::sort(visited.begin(), visited.end());
            ASSERT_TRUE(std::adjacent_find(visited.begin(), visited.end()) == visited.end())
                << "a point was met twice";
            for (std::uint32_t i = 0; i < points.size(); ++i) {
                if (InSquare(points[i], centre, reach)) {
                    ASSERT_TRUE(std::binary_search(visited.begin(), visited.end(), i))
                        << "point " << i << " at " << points[i].x << ", " << points[i].y
                        << " is in the square around " << centre.x << ", " << centre.y << " (reach "
                        << reach << ") but was not met";
                }
            }
        }
    }
}

// Within a cell the points come in the order they were added, and a refiling numbers them
// afresh: the grid never remembers a frame before.
TEST(NeighbourGridTest, PointsAreNumberedInTheOrderAddedAndRefilingStartsAfresh) {
    NeighbourGrid grid(2.0f);
    for (const glm::vec2 point : {glm::vec2(0.5f, 0.5f), glm::vec2(0.2f, 0.1f),
                                  glm::vec2(0.9f, 1.5f), glm::vec2(1.9f, 0.0f)}) {
        grid.Add(point);
    }
    grid.Finish();
    EXPECT_EQ(Visited(grid, {1.0f, 1.0f}, 0.5f), (std::vector<std::uint32_t>{0, 1, 2, 3}));

    grid.Clear();
    grid.Add({40.0f, 40.0f});
    grid.Finish();
    EXPECT_EQ(Visited(grid, {1.0f, 1.0f}, 3.0f), std::vector<std::uint32_t>{})
        << "the old points are gone";
    EXPECT_EQ(Visited(grid, {40.0f, 40.0f}, 1.0f), std::vector<std::uint32_t>{0});
}

// Broken positions never reach the cells (nothing can be near them) and never break the
// grid for the others; broken queries meet nothing.
TEST(NeighbourGridTest, PointsAndQueriesThatAreNotFiniteAreLeftOut) {
    NeighbourGrid grid(2.0f);
    grid.Add({kNaN, 0.0f});
    grid.Add({1.0f, 1.0f});
    grid.Add({kInf, -kInf});
    grid.Add({-1.0f, 2.0f});
    grid.Finish();
    EXPECT_EQ(Sorted(Visited(grid, {0.0f, 0.0f}, 5.0f)), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_TRUE(Visited(grid, {kNaN, 0.0f}, 5.0f).empty());
    EXPECT_TRUE(Visited(grid, {0.0f, kInf}, 5.0f).empty());
    EXPECT_TRUE(Visited(grid, {0.0f, 0.0f}, 0.0f).empty());
    EXPECT_TRUE(Visited(grid, {0.0f, 0.0f}, kNaN).empty());
    // An endless reach meets every filed point, as every point is within it.
    EXPECT_EQ(Sorted(Visited(grid, {0.0f, 0.0f}, kInf)), (std::vector<std::uint32_t>{1, 3}));

    NeighbourGrid broken(2.0f);
    broken.Add({kNaN, kNaN});
    broken.Finish();
    EXPECT_TRUE(Visited(broken, {0.0f, 0.0f}, 5.0f).empty());

    // Two finite points at the ends of the float range: their spread overflows to infinity.
    NeighbourGrid vast(2.0f);
    const float far = std::numeric_limits<float>::max();
    vast.Add({-far, -far});
    vast.Add({far, far});
    vast.Add({0.0f, 0.0f});
    vast.Finish();
    std::vector<std::uint32_t> visited = Visited(vast, {0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(std::find(visited.begin(), visited.end(), 2u) != visited.end());
}

TEST(NeighbourGridTest, AnEmptyGridMeetsNothing) {
    NeighbourGrid grid(2.0f);
    EXPECT_TRUE(Visited(grid, {0.0f, 0.0f}, 5.0f).empty()) << "never filed";
    grid.Finish();
    EXPECT_TRUE(Visited(grid, {0.0f, 0.0f}, 5.0f).empty()) << "filed with no points";
}

// The k nearest points to centre within reach, nearest first (ties by number), as a
// caller of the nearest-first walk keeps them: the reach it hands back shrinks to the
// k-th distance once it has k. Also counts the points it was shown.
struct Nearest {
    std::vector<std::pair<float, std::uint32_t>> kept;
    int shown = 0;
};

Nearest KeepNearest(const NeighbourGrid& grid, glm::vec2 centre, float reach, std::size_t k) {
    Nearest nearest;
    grid.ForEachNearestFirst(centre, reach, [&](std::uint32_t number, glm::vec2 point) {
        EXPECT_EQ(point, grid.PointOf(number));
        ++nearest.shown;
        const float distance = glm::distance(point, centre);
        auto& kept = nearest.kept;
        if (distance <= reach) {
            kept.insert(std::upper_bound(kept.begin(), kept.end(), std::pair{distance, number}),
                        {distance, number});
            if (kept.size() > k) {
                kept.pop_back();
            }
        }
        return kept.size() == k ? std::min(reach, kept.back().first) : reach;
    });
    return nearest;
}

Nearest NearestByBruteForce(const std::vector<glm::vec2>& points, glm::vec2 centre, float reach,
                            std::size_t k) {
    Nearest nearest;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        const float distance = glm::distance(points[i], centre);
        if (distance <= reach) {
            nearest.kept.emplace_back(distance, i);
        }
    }
    std::sort(nearest.kept.begin(), nearest.kept.end());
    nearest.kept.resize(std::min(nearest.kept.size(), k));
    return nearest;
}

// Walked nearest first, with the reach shrinking as the caller's list fills, the grid
// still shows every point that belongs in the list: the answer is the one a look at every
// point gives, for crowds thin and dense, centres inside and outside the crowd, and points
// spread so wide that the cells grow.
TEST(NeighbourGridTest, NearestFirstShowsEveryPointTheNearestFewNeed) {
    struct Case {
        const char* name;
        int points;
        float spread;  // metres, half the side of the square they are scattered over
        float cell;    // metres
    };
    const Case cases[] = {
        {"thin", 100, 20.0f, 1.0f},          {"throng", 2000, 20.0f, 1.0f},
        {"large cells", 800, 10.0f, 3.0f},   {"town", 400, 2000.0f, 1.0f},
        {"all on one spot", 30, 0.0f, 1.0f},
    };
    engine::Random random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NeighbourGrid grid(c.cell);
        std::vector<glm::vec2> points;
        for (int i = 0; i < c.points; ++i) {
            points.emplace_back(random.Range(-c.spread, c.spread) - 4.0f,
                                random.Range(-c.spread, c.spread) + 9.0f);
            grid.Add(points.back());
        }
        grid.Finish();
        for (int query = 0; query < 200; ++query) {
            const glm::vec2 centre =
                query % 4 == 0 ? points[static_cast<std::size_t>(query) % points.size()]
                               : glm::vec2(random.Range(-1.5f * c.spread, 1.5f * c.spread) - 4.0f,
                                           random.Range(-1.5f * c.spread, 1.5f * c.spread) + 9.0f);
            const float reach = random.Range(0.5f, 8.0f);
            const std::size_t k = 1 + static_cast<std::size_t>(query % 12);
            ASSERT_EQ(KeepNearest(grid, centre, reach, k).kept,
                      NearestByBruteForce(points, centre, reach, k).kept)
                << "around " << centre.x << ", " << centre.y << ", reach " << reach << ", " << k
                << " nearest";
        }
    }
}

// In a throng, the few nearest lie in the cells around the centre: the walk shows a small
// part of what the whole square of the first reach holds.
TEST(NeighbourGridTest, NearestFirstReadsOnlyTheCellsAroundTheCentreOfAThrong) {
    engine::Random random(5);
    NeighbourGrid grid(1.0f);
    for (int i = 0; i < 2000; ++i) {
        grid.Add({random.Range(-20.0f, 20.0f), random.Range(-20.0f, 20.0f)});
    }
    grid.Finish();
    int inSquare = 0;
    int shown = 0;
    for (std::uint32_t i = 0; i < 2000; i += 50) {
        const glm::vec2 centre = grid.PointOf(i);
        inSquare += static_cast<int>(Visited(grid, centre, 5.0f).size());
        shown += KeepNearest(grid, centre, 5.0f, 6).shown;
    }
    EXPECT_LT(shown * 5, inSquare) << shown << " shown of " << inSquare;
}

// Slots number the filed points cell by cell, row by row, and within a cell in the order
// the points were added; points left out of the filing get none. The slot walk is the
// nearest-first walk itself, naming each point by its slot.
TEST(NeighbourGridTest, SlotsNumberTheFiledPointsCellByCell) {
    engine::Random random(13);
    NeighbourGrid grid(1.0f);
    std::vector<glm::vec2> points;
    for (int i = 0; i < 400; ++i) {
        points.emplace_back(random.Range(-6.0f, 6.0f), random.Range(-4.0f, 4.0f));
    }
    points[17] = {kNaN, 1.0f};
    points[230] = {2.0f, kInf};
    for (const glm::vec2 point : points) {
        grid.Add(point);
    }
    grid.Finish();
    ASSERT_EQ(grid.FiledCount(), points.size() - 2);

    // Cells of a metre from the lowest filed point (the spread is far below the cap on
    // cells, so the cell size holds).
    glm::vec2 lowest(kInf);
    glm::vec2 highest(-kInf);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i != 17 && i != 230) {
            lowest = glm::min(lowest, points[i]);
            highest = glm::max(highest, points[i]);
        }
    }
    const float columns = std::floor(highest.x - lowest.x) + 1.0f;
    const auto cellOf = [&](glm::vec2 point) {
        const glm::vec2 cell = glm::floor(point - lowest);
        return cell.y * columns + cell.x;
    };
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t slot = 0; slot < grid.FiledCount(); ++slot) {
        const std::uint32_t number = grid.NumberAt(slot);
        numbers.push_back(number);
        if (slot > 0) {
            const std::uint32_t before = grid.NumberAt(slot - 1);
            const float cell = cellOf(points[number]);
            const float previous = cellOf(points[before]);
            ASSERT_TRUE(previous < cell || (previous == cell && before < number))
                << "slot " << slot << ": point " << number << " after " << before;
        }
    }
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        if (i != 17 && i != 230) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(Sorted(numbers), expected);

    for (int query = 0; query < 50; ++query) {
        const glm::vec2 centre{random.Range(-7.0f, 7.0f), random.Range(-5.0f, 5.0f)};
        const std::size_t k = 1 + static_cast<std::size_t>(query % 8);
        const Nearest byNumber = KeepNearest(grid, centre, 3.0f, k);
        std::vector<std::pair<float, std::uint32_t>> kept;
        grid.ForEachSlotNearestFirst(centre, 3.0f, [&](std::uint32_t slot, glm::vec2 point) {
            EXPECT_EQ(point, grid.PointOf(grid.NumberAt(slot)));
            const float distance = glm::distance(point, centre);
            if (distance <= 3.0f) {
                const std::pair entry{distance, grid.NumberAt(slot)};
                kept.insert(std::upper_bound(kept.begin(), kept.end(), entry), entry);
                if (kept.size() > k) {
                    kept.pop_back();
                }
            }
            return kept.size() == k ? std::min(3.0f, kept.back().first) : 3.0f;
        });
        EXPECT_EQ(kept, byNumber.kept);
    }
}

}  // namespace
