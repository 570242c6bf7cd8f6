/*
 * Works in two passes over the items. The first marks large planes as tiled and records the level
 * opaque ones as world rectangles with heights; the second copies the items to an output list,
 * where a partly covered floor gives way to the pieces still in view. For each floor the covers
 * must be collected before the grid step, which reads them from a shared member and fills the
 * piece list.
 */
#include "view/scene/FloorCutter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "view/scene/DrawList.h"

namespace frontend {

namespace {

// How far above a floor another must lie to count as over it, metres: floors at one height
// are side by side, not stacked.
constexpr float kMinStep = 0.0005f;
// Share of an axis's length it may lean out of the level (or off the world's axes) and
// still count as level.
constexpr float kLevelTolerance = 1e-4f;

// Strict comparisons keep intervals that only touch, such as 0..1 and 1..2, apart, so floors laid
// edge to edge do not cover each other.
bool Overlaps(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

// std::unique removes only neighbouring repeats, hence the sort first; the result strictly
// ascends, so no grid cell has zero width.
void SortUnique(std::vector<float>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

void FloorCutter::Cut(std::vector<DrawItem>& items) {
    _cutFloors = 0;
    _hiddenFloors = 0;
    _levels.clear();
    for (std::size_t index = 0; index < items.size(); ++index) {
        DrawItem& item = items[index];
        if (item.mesh != MeshKind::Plane) {
            continue;
        }
        const float sideX = glm::length(glm::vec3(item.model[0])) * item.size.x;
        const float sideZ = glm::length(glm::vec3(item.model[2])) * item.size.z;
        // Judged on the whole floor before cutting, so pieces copied from it stay tiled however
        // narrow they are.
        item.tiled = std::min(sideX, sideZ) > kTiledSide;
        Level level;
        if (item.colour.a >= kOpaqueAlpha && LevelRect(item, level.rect)) {
            level.index = index;
            level.height = item.model[3].y;
            _levels.push_back(level);
        }
    }
    if (_levels.size() < 2) {
        return;
    }
    _out.clear();
    std::size_t next = 0;  // the next level floor in item order
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DrawItem& item = items[index];
        // _levels was filled in item order, so one forward cursor finds each level floor without a
        // search.
        if (next >= _levels.size() || _levels[next].index != index) {
            _out.push_back(item);
            continue;
        }
        const Level& floor = _levels[next++];
        _covers.clear();
        for (const Level& other : _levels) {
            // A cover counts even where a higher floor hides it, since that floor lies over this
            // one there too.
            if (other.height > floor.height + kMinStep &&
                Overlaps(other.rect.x0, other.rect.x1, floor.rect.x0, floor.rect.x1) &&
                Overlaps(other.rect.z0, other.rect.z1, floor.rect.z0, floor.rect.z1)) {
                _covers.push_back(other.rect);
            }
        }
        if (_covers.empty()) {
            _out.push_back(item);
            continue;
        }
        _pieces.clear();
        Uncovered(floor.rect);
        if (_pieces.empty()) {
            ++_hiddenFloors;
            continue;
        }
        ++_cutFloors;
        for (const Rect& piece : _pieces) {
            _out.push_back(Piece(item, piece));
        }
    }
    items.swap(_out);
}

bool FloorCutter::LevelRect(const DrawItem& item, Rect& rect) {
    const glm::vec3 alongX = glm::vec3(item.model[0]) * item.size.x;
    const glm::vec3 alongZ = glm::vec3(item.model[2]) * item.size.z;
    const glm::vec3 up = glm::vec3(item.model[1]);
    const float lengthX = glm::length(alongX);
    const float lengthZ = glm::length(alongZ);
    const float lengthUp = glm::length(up);
    // The negated form also rejects a NaN length, for which no comparison holds.
    if (!(lengthX > 0.0f && lengthZ > 0.0f && lengthUp > 0.0f)) {
        return false;
    }
    const auto tiny = [](float value, float length) {
        // Relative to the axis length: a 10 m side may lean 0.001 m.
        return std::abs(value) <= kLevelTolerance * length;
    };
    const bool facesUp = up.y > 0.0f && tiny(up.x, lengthUp) && tiny(up.z, lengthUp);
    const bool flat = tiny(alongX.y, lengthX) && tiny(alongZ.y, lengthZ);
    // Unturned or half-turned axes pass the first pair of tests, quarter-turned ones the second.
    const bool straight = (tiny(alongX.z, lengthX) && tiny(alongZ.x, lengthZ)) ||
                          (tiny(alongX.x, lengthX) && tiny(alongZ.z, lengthZ));
    if (!facesUp || !flat || !straight) {
        return false;
    }
    // A quarter turn swaps the extents: a floor 4 by 2 gives halfX 1 and halfZ 2. The absolute
    // values keep x0 below x1 when an axis points the negative way.
    const float halfX = 0.5f * (std::abs(alongX.x) + std::abs(alongZ.x));
    const float halfZ = 0.5f * (std::abs(alongX.z) + std::abs(alongZ.z));
    const glm::vec3 centre = glm::vec3(item.model[3]);
    rect = Rect{centre.x - halfX, centre.z - halfZ, centre.x + halfX, centre.z + halfZ};
    return true;
}

void FloorCutter::Uncovered(const Rect& floor) {
    // A grid through every cover edge inside the floor; its cells are wholly covered or
    // wholly open.
    _xs = {floor.x0, floor.x1};
    _zs = {floor.z0, floor.z1};
    for (const Rect& cover : _covers) {
        for (float x : {cover.x0, cover.x1}) {
            if (x > floor.x0 && x < floor.x1) {
                _xs.push_back(x);
            }
        }
        for (float z : {cover.z0, cover.z1}) {
            if (z > floor.z0 && z < floor.z1) {
                _zs.push_back(z);
            }
        }
    }
    SortUnique(_xs);
    SortUnique(_zs);
    const std::size_t columns = _xs.size() - 1;
    const std::size_t rows = _zs.size() - 1;
    _open.assign(columns * rows, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        // The midpoint speaks for its cell, as no cover edge crosses one: a floor over 0..10 and a
        // cover over 4..6 give edges 0, 4, 6, 10 and midpoints 2, 5, 8, of which only 5 is
        // covered.
        const float z = 0.5f * (_zs[row] + _zs[row + 1]);
        for (std::size_t column = 0; column < columns; ++column) {
            const float x = 0.5f * (_xs[column] + _xs[column + 1]);
            const bool covered = std::any_of(_covers.begin(), _covers.end(), [&](const Rect& c) {
                return x > c.x0 && x < c.x1 && z > c.z0 && z < c.z1;
            });
            _open[row * columns + column] = covered ? 0 : 1;
        }
    }
    // Few big rectangles: from each open cell as far along x as the row stays open, then
    // down the rows while that whole span does.
    const auto open = [&](std::size_t row, std::size_t column) {
        return _open[row * columns + column] != 0;
    };
    // With the middle cell of a 3 by 3 grid covered, four pieces result: the whole first row, the
    // outer two columns below it, and the middle cell of the last row.
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            if (!open(row, column)) {
                continue;
            }
            std::size_t endColumn = column + 1;
            while (endColumn < columns && open(row, endColumn)) {
                ++endColumn;
            }
            std::size_t endRow = row + 1;
            while (endRow < rows) {
                bool spanOpen = true;
                for (std::size_t c = column; c < endColumn && spanOpen; ++c) {
                    spanOpen = open(endRow, c);
                }
                if (!spanOpen) {
                    break;
                }
                ++endRow;
            }
            // Taken cells are closed so that no later piece starts on them or spreads over them.
            for (std::size_t r = row; r < endRow; ++r) {
                for (std::size_t c = column; c < endColumn; ++c) {
                    _open[r * columns + c] = 0;
                }
            }
            // Edges inside the floor reach under the neighbour there, so no gap opens where
            // the rasteriser rounds two edges apart.
            Rect piece{_xs[column], _zs[row], _xs[endColumn], _zs[endRow]};
            // Clamped to the floor: with its x0 at 0, an inner edge at 0.01 moves to 0, not -0.01.
            piece.x0 = piece.x0 > floor.x0 ? std::max(floor.x0, piece.x0 - kOverlap) : piece.x0;
            piece.z0 = piece.z0 > floor.z0 ? std::max(floor.z0, piece.z0 - kOverlap) : piece.z0;
            piece.x1 = piece.x1 < floor.x1 ? std::min(floor.x1, piece.x1 + kOverlap) : piece.x1;
            piece.z1 = piece.z1 < floor.z1 ? std::min(floor.z1, piece.z1 + kOverlap) : piece.z1;
            _pieces.push_back(piece);
        }
    }
}

// The rectangle is in world axes already, so the floor's turn and scale give way to a plain
// translation with the size in metres; the other fields come with the copy.
DrawItem FloorCutter::Piece(const DrawItem& floor, const Rect& rect) {
    DrawItem piece = floor;
    const glm::vec3 centre{0.5f * (rect.x0 + rect.x1), floor.model[3].y,
                           0.5f * (rect.z0 + rect.z1)};
    piece.model = glm::translate(glm::mat4(1.0f), centre);
    piece.size = glm::vec3(rect.x1 - rect.x0, 0.0f, rect.z1 - rect.z0);
    return piece;
}

}  // namespace frontend
