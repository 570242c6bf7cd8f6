/*
 * Finds static bodies near a box by filing their ground footprints under square cells, in one list
 * of key and body index. The order is Clear, Add for the bodies, Finish, then Query: Finish sorts
 * the list for binary search and sizes the stamps, by which Visit tests a body once per query
 * though several cells list it. Query returns pointers into the grid's own copies.
 */
#include "engine/physics/StaticGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Cells further out than this (a thousand kilometres) mean a broken position; such bodies
// and queries fall back to testing everything rather than overflowing the cell numbers.
constexpr float kFarthestCell = 5e5f;

// Floor rather than a bare cast: -0.5 belongs in cell -1, while truncation would merge it into
// cell 0.
int CellOf(float coordinate) {
    return static_cast<int>(std::floor(coordinate / StaticGrid::kCellSize));
}

}  // namespace

void StaticGrid::Clear() {
    _bodies.clear();
    _cells.clear();
    _large.clear();
}

void StaticGrid::Add(const PhysicsBody& body) {
    const auto index = static_cast<std::uint32_t>(_bodies.size());
    _bodies.push_back(body);
    const CellRange range = RangeOf(body.bounds);
    const long long cells = range.valid ? static_cast<long long>(range.maxX - range.minX + 1) *
                                              (range.maxZ - range.minZ + 1)
                                        : 0;
    // A floor from 0 to 20 metres on both axes touches 11 * 11 = 121 cells, so it goes to _large.
    if (!range.valid || cells > kMaxCellsPerBody) {
        _large.push_back(index);
        return;
    }
    for (int x = range.minX; x <= range.maxX; ++x) {
        for (int z = range.minZ; z <= range.maxZ; ++z) {
            _cells.push_back({KeyOf(x, z), index});
        }
    }
}

void StaticGrid::Finish() {
    std::sort(_cells.begin(), _cells.end());
    _stamps.assign(_bodies.size(), 0);
    _query = 0;
}

void StaticGrid::Query(const Aabb& box, std::vector<const PhysicsBody*>& out) {
    out.clear();
    _found.clear();
    if (++_query == 0) {
        // The stamp wrapped: forget every old mark so none is mistaken for this query's.
        std::fill(_stamps.begin(), _stamps.end(), 0);
        _query = 1;
    }
    const CellRange range = RangeOf(box);
    const long long cells = range.valid ? static_cast<long long>(range.maxX - range.minX + 1) *
                                              (range.maxZ - range.minZ + 1)
                                        : 0;
    if (!range.valid || cells > static_cast<long long>(_bodies.size())) {
        // Walking the cells would cost more than testing every body.
        for (std::uint32_t i = 0; i < _bodies.size(); ++i) {
            // This scan covers the bodies in _large too, since they are also in _bodies.
            Visit(i, box);
        }
    } else {
        for (int x = range.minX; x <= range.maxX; ++x) {
            for (int z = range.minZ; z <= range.maxZ; ++z) {
                const CellEntry first{KeyOf(x, z), 0};
                // Body 0 makes this the lowest possible entry for the cell, so the search lands on
                // the cell's first body.
                for (auto it = std::lower_bound(_cells.begin(), _cells.end(), first);
                     it != _cells.end() && it->key == first.key; ++it) {
                    Visit(it->body, box);
                }
            }
        }
        for (const std::uint32_t index : _large) {
            Visit(index, box);
        }
    }
    // Candidates arrive in cell order; sorting their indices restores the order of adding.
    std::sort(_found.begin(), _found.end());
    for (const std::uint32_t index : _found) {
        out.push_back(&_bodies[index]);
    }
}

StaticGrid::CellRange StaticGrid::RangeOf(const Aabb& box) {
    for (const float value : {box.min.x, box.min.z, box.max.x, box.max.z}) {
        if (!std::isfinite(value) || std::abs(value / kCellSize) > kFarthestCell) {
            return {0, 0, 0, 0, false};
        }
    }
    return {CellOf(box.min.x), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.z), true};
}

std::uint64_t StaticGrid::KeyOf(int x, int z) {
    // Going through 32 unsigned bits stops a negative z from sign-extending over x's half.
    // Negative cells sort after positive ones, but lookups only need equal keys to be adjacent.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(z);
}

void StaticGrid::Visit(std::uint32_t index, const Aabb& box) {
    if (_stamps[index] == _query) {
        return;
    }
    _stamps[index] = _query;
    if (_bodies[index].bounds.Overlaps(box)) {
        _found.push_back(index);
    }
}

}  // namespace engine
