#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// Points in a plane filed in square cells, for "who is near here" among many moving
// people: rebuilt from scratch once a frame (a counting sort, no allocation once its
// buffers have grown), then asked many times. Each point lives in exactly one cell, so a
// query meets every point at most once and needs no de-duplication; that check, done by
// comparing every answer with all answers before it, was most of the cost of a crowded
// frame with Detour's proximity grid.
//
// Points are numbered in the order they were added. The grid spans only the cells between
// the lowest and highest point, so the people may be anywhere in the world; points that
// are not finite are left out (nothing can be near them).
class NeighbourGrid {
public:
    // cellSize: metres, > 0. A cell about half the usual query reach keeps the number of
    // cells walked and of points turned away both small.
    explicit NeighbourGrid(float cellSize);

    // Starts a new filing; points added after it are numbered from 0.
    void Clear();
    void Add(glm::vec2 point);
    // Sorts the points added since Clear into their cells; queries see them from now on.
    void Finish();

    // Calls visit(number, point) for every point filed in a cell that the square of
    // half-side reach around centre touches: every point in the square, and some just
    // outside it (the caller measures the distance it cares about). Cells are walked row by
    // row, a cell's points in the order they were added; the points themselves are kept in
    // that order, so a query reads them front to back. Nothing is visited for a centre that
    // is not finite or a reach that is not above 0.
    template <class Visit>
    void ForEachNear(glm::vec2 centre, float reach, Visit&& visit) const;

    // The same square, walked outward from the centre's cell one ring of cells at a time,
    // for a caller that keeps the nearest few: visit(number, point) returns the reach
    // (metres) still of interest, which may only shrink as its list fills, and the walk
    // stops at the first ring whose points all lie farther than that from the centre (by
    // a margin that covers rounding). So every point within the final reach is met, and in
    // a dense crowd only the few cells around the centre are read, however many more
    // points the first reach would have covered. Points within a ring come in no order
    // the caller may rely on.
    template <class Visit>
    void ForEachNearestFirst(glm::vec2 centre, float reach, Visit&& visit) const;
    // The same walk, naming each point by its slot in the filing (cell by cell, see
    // NumberAt) instead of its number: a caller that keeps its own data per point in slot
    // order reads it front to back as the walk goes, instead of jumping about the order
    // the points were added in.
    template <class Visit>
    void ForEachSlotNearestFirst(glm::vec2 centre, float reach, Visit&& visit) const;

    // Filed points (left-out ones are not), in slot order; slots are renumbered by Finish.
    std::size_t FiledCount() const { return _sorted.size(); }
    // The number of the point filed in the slot (< FiledCount()).
    std::uint32_t NumberAt(std::uint32_t slot) const { return _sorted[slot]; }

    std::size_t PointCount() const { return _points.size(); }
    // The point added under the number (< PointCount()).
    glm::vec2 PointOf(std::uint32_t number) const { return _points[number]; }
    float CellSize() const { return _cellSize; }
    // Metres, > 0: the cell size for the next Finish, for a filer that sizes cells to the
    // crowd (a crowd's own spacing is what keeps a query's cells few and nearly empty).
    void SetCellSize(float cellSize);

private:
    // Cells along one side at most; a wider spread of points gets larger cells instead.
    static constexpr int kMaxCellsPerSide = 256;
    static constexpr std::uint32_t kLeftOut = 0xffffffffu;

    // The column (or row) of the coordinate, clamped to the grid: a query reaching past the
    // grid's edge walks its edge cells, which hold everything beyond.
    int CellOf(float coordinate, float origin, int cells) const;
    // Metres: no point filed in a cell outside the block of columns firstColumn..lastColumn
    // and rows firstRow..lastRow lies nearer the centre than this (<= 0 when the centre is
    // outside the block).
    float DistanceOutOfBlock(glm::vec2 centre, int firstColumn, int lastColumn, int firstRow,
                             int lastRow) const;
    // Visits the slots of cells first..last of one row.
    template <class Visit>
    float VisitRun(int row, int first, int last, float reach, Visit& visit) const;

    float _cellSize;
    float _scale = 1.0f;      // cells per metre in the current filing
    glm::vec2 _origin{0.0f};  // metres: the lowest coordinates of the filed points
    glm::vec2 _upper{0.0f};   // metres: the highest
    int _columns = 0;
    int _rows = 0;
    std::vector<glm::vec2> _points;
    std::vector<std::uint32_t> _cellOfPoint;  // per point; kLeftOut when not filed
    std::vector<std::uint32_t> _cellStart;    // per cell, and one past the last
    std::vector<std::uint32_t> _sorted;       // point numbers, cell by cell
    std::vector<glm::vec2> _sortedPoints;     // their points, in the same order
};

template <class Visit>
void NeighbourGrid::ForEachNear(glm::vec2 centre, float reach, Visit&& visit) const {
    if (_sorted.empty() || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
        !(reach > 0.0f)) {
        return;
    }
    // A square clear of every point: the clamped cells below would be walked for nothing.
    if (centre.x + reach < _origin.x || centre.x - reach > _upper.x ||
        centre.y + reach < _origin.y || centre.y - reach > _upper.y) {
        return;
    }
    const int minX = CellOf(centre.x - reach, _origin.x, _columns);
    const int maxX = CellOf(centre.x + reach, _origin.x, _columns);
    const int minY = CellOf(centre.y - reach, _origin.y, _rows);
    const int maxY = CellOf(centre.y + reach, _origin.y, _rows);
    for (int y = minY; y <= maxY; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(_columns);
        // The cells of a row lie side by side in the sorted list, so a row's span of cells
        // is one run of points.
        const std::uint32_t first = _cellStart[row + static_cast<std::size_t>(minX)];
        const std::uint32_t last = _cellStart[row + static_cast<std::size_t>(maxX) + 1];
        for (std::uint32_t i = first; i < last; ++i) {
            visit(_sorted[i], _sortedPoints[i]);
        }
    }
}

template <class Visit>
float NeighbourGrid::VisitRun(int row, int first, int last, float reach, Visit& visit) const {
    const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns);
    const std::uint32_t begin = _cellStart[start + static_cast<std::size_t>(first)];
    const std::uint32_t end = _cellStart[start + static_cast<std::size_t>(last) + 1];
    for (std::uint32_t i = begin; i < end; ++i) {
        reach = std::min(reach, static_cast<float>(visit(i, _sortedPoints[i])));
    }
    return reach;
}

template <class Visit>
void NeighbourGrid::ForEachNearestFirst(glm::vec2 centre, float reach, Visit&& visit) const {
    ForEachSlotNearestFirst(centre, reach, [&](std::uint32_t slot, glm::vec2 point) {
        return visit(_sorted[slot], point);
    });
}

template <class Visit>
void NeighbourGrid::ForEachSlotNearestFirst(glm::vec2 centre, float reach, Visit&& visit) const {
    if (_sorted.empty() || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
        !(reach > 0.0f)) {
        return;
    }
    const int column = CellOf(centre.x, _origin.x, _columns);
    const int row = CellOf(centre.y, _origin.y, _rows);
    for (int ring = 0;; ++ring) {
        // The ring's cells, cut to the grid and to the square of the reach in force.
        const int left =
            std::max({column - ring, 0, CellOf(centre.x - reach, _origin.x, _columns)});
        const int right =
            std::min({column + ring, _columns - 1, CellOf(centre.x + reach, _origin.x, _columns)});
        const int top = std::max({row - ring, 0, CellOf(centre.y - reach, _origin.y, _rows)});
        const int bottom =
            std::min({row + ring, _rows - 1, CellOf(centre.y + reach, _origin.y, _rows)});
        const bool hasLeft = column - ring >= left;
        const bool hasRight = ring > 0 && column + ring <= right;
        const bool hasTop = row - ring >= top;
        const bool hasBottom = ring > 0 && row + ring <= bottom;
        if (!(hasLeft || hasRight || hasTop || hasBottom) || left > right || top > bottom) {
            return;  // the ring, and every ring beyond it, lies outside the grid or the reach
        }
        if (ring > 0) {
            const float outside = DistanceOutOfBlock(centre, column - ring + 1, column + ring - 1,
                                                     row - ring + 1, row + ring - 1);
            // The margin covers the rounding of cell numbers and of the caller's distances.
            const float margin = 1e-4f * (1.0f + reach + std::abs(centre.x) + std::abs(centre.y));
            if (outside > reach + margin) {
                return;
            }
        }
        if (hasTop) {
            reach = VisitRun(row - ring, left, right, reach, visit);
        }
        if (hasBottom) {
            reach = VisitRun(row + ring, left, right, reach, visit);
        }
        for (int y = std::max(top, row - ring + 1); y <= std::min(bottom, row + ring - 1); ++y) {
            if (hasLeft) {
                reach = VisitRun(y, column - ring, column - ring, reach, visit);
            }
            if (hasRight) {
                reach = VisitRun(y, column + ring, column + ring, reach, visit);
            }
        }
        if (!(reach > 0.0f)) {
            return;
        }
    }
}

}  // namespace engine
