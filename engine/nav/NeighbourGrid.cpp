#include "engine/nav/NeighbourGrid.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Assert.h"

namespace engine {
namespace {

bool IsFinitePoint(glm::vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

}  // namespace

NeighbourGrid::NeighbourGrid(float cellSize) : _cellSize(cellSize) {
    ENGINE_ASSERT(cellSize > 0.0f, "NeighbourGrid: the cell size must be above 0 metres");
}

void NeighbourGrid::SetCellSize(float cellSize) {
    ENGINE_ASSERT(cellSize > 0.0f, "NeighbourGrid: the cell size must be above 0 metres");
    _cellSize = cellSize;
}

void NeighbourGrid::Clear() {
    _points.clear();
    _sorted.clear();
    _columns = 0;
    _rows = 0;
}

void NeighbourGrid::Add(glm::vec2 point) {
    _points.push_back(point);
}

int NeighbourGrid::CellOf(float coordinate, float origin, int cells) const {
    // Worked out in floats and clamped before the conversion, so that far, infinite or
    // undefined coordinates land on an edge instead of overflowing.
    const float cell = std::floor((coordinate - origin) * _scale);
    if (!(cell >= 0.0f)) {
        return 0;
    }
    return cell >= static_cast<float>(cells) ? cells - 1 : static_cast<int>(cell);
}

float NeighbourGrid::DistanceOutOfBlock(glm::vec2 centre, int firstColumn, int lastColumn,
                                        int firstRow, int lastRow) const {
    const float cell = 1.0f / _scale;
    const float left = _origin.x + static_cast<float>(firstColumn) * cell;
    const float right = _origin.x + static_cast<float>(lastColumn + 1) * cell;
    const float top = _origin.y + static_cast<float>(firstRow) * cell;
    const float bottom = _origin.y + static_cast<float>(lastRow + 1) * cell;
    return std::min({centre.x - left, right - centre.x, centre.y - top, bottom - centre.y});
}

void NeighbourGrid::Finish() {
    glm::vec2 lower(0.0f);
    glm::vec2 upper(0.0f);
    bool any = false;
    for (const glm::vec2 point : _points) {
        if (IsFinitePoint(point)) {
            lower = any ? glm::min(lower, point) : point;
            upper = any ? glm::max(upper, point) : point;
            any = true;
        }
    }
    _sorted.clear();
    _cellOfPoint.assign(_points.size(), kLeftOut);
    _columns = 0;
    _rows = 0;
    if (!any) {
        return;
    }
    // Larger cells when the points spread too wide for the cap. The spread itself may be
    // infinite (two finite points at the ends of the float range); then every point shares
    // one cell, which is slow but still right.
    const float spread = std::max(upper.x - lower.x, upper.y - lower.y);
    const float cap = static_cast<float>(kMaxCellsPerSide - 1);
    _scale = spread > 0.0f ? std::min(1.0f / _cellSize, cap / spread) : 1.0f / _cellSize;
    _origin = lower;
    _upper = upper;
    const auto sideOf = [this](float extent) {
        const float cells = std::floor(extent * _scale) + 1.0f;
        if (!(cells >= 1.0f)) {
            return 1;
        }
        return cells >= static_cast<float>(kMaxCellsPerSide) ? kMaxCellsPerSide
                                                             : static_cast<int>(cells);
    };
    _columns = sideOf(upper.x - lower.x);
    _rows = sideOf(upper.y - lower.y);

    // Counting sort: count each cell's points, turn the counts into starts, then place the
    // points in the order they were added.
    const std::size_t cellCount =
        static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    _cellStart.assign(cellCount + 1, 0);
    std::size_t filed = 0;
    for (std::size_t i = 0; i < _points.size(); ++i) {
        const glm::vec2 point = _points[i];
        if (!IsFinitePoint(point)) {
            continue;
        }
        const std::size_t cell = static_cast<std::size_t>(CellOf(point.y, _origin.y, _rows)) *
                                     static_cast<std::size_t>(_columns) +
                                 static_cast<std::size_t>(CellOf(point.x, _origin.x, _columns));
        _cellOfPoint[i] = static_cast<std::uint32_t>(cell);
        ++_cellStart[cell + 1];
        ++filed;
    }
    for (std::size_t cell = 0; cell < cellCount; ++cell) {
        _cellStart[cell + 1] += _cellStart[cell];
    }
    _sorted.resize(filed);
    _sortedPoints.resize(filed);
    // Placing moves each cell's start on to its end, which is the next cell's start; the
    // starts are shifted back afterwards.
    for (std::size_t i = 0; i < _points.size(); ++i) {
        const std::uint32_t cell = _cellOfPoint[i];
        if (cell != kLeftOut) {
            const std::uint32_t slot = _cellStart[cell]++;
            _sorted[slot] = static_cast<std::uint32_t>(i);
            _sortedPoints[slot] = _points[i];
        }
    }
    for (std::size_t cell = cellCount; cell > 0; --cell) {
        _cellStart[cell] = _cellStart[cell - 1];
    }
    _cellStart[0] = 0;
}

}  // namespace engine
