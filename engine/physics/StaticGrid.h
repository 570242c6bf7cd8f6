#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

// The broad phase of the static colliders: a uniform grid of square cells over the ground
// plane (X and Z; the clinic is flat, so height is left to the bounds test). Each body is
// listed in every cell its bounds touch; bodies that would span too many cells (floors,
// long walls) are kept aside and tested by every query. The grid is rebuilt from scratch
// when the static set changes, which is rare, and queries allocate nothing once the
// buffers have grown.
class StaticGrid {
public:
    static constexpr float kCellSize = 2.0f;     // metres, edge of one cell
    static constexpr int kMaxCellsPerBody = 64;  // above this a body is kept aside

    // Replaces the contents; bodies are copied and keep their order.
    void Clear();
    void Add(const PhysicsBody& body);
    void Finish();

    // Appends (after clearing) the bodies whose bounds overlap the box, in the order they
    // were added. The pointers stay valid until the next Clear.
    void Query(const Aabb& box, std::vector<const PhysicsBody*>& out);

    std::size_t BodyCount() const { return _bodies.size(); }

private:
    struct CellRange {
        int minX;
        int minZ;
        int maxX;
        int maxZ;
        bool valid;  // false for non-finite or absurdly far bounds
    };
    struct CellEntry {
        std::uint64_t key;
        std::uint32_t body;
        bool operator<(const CellEntry& other) const {
            return key != other.key ? key < other.key : body < other.body;
        }
    };

    static CellRange RangeOf(const Aabb& box);
    static std::uint64_t KeyOf(int x, int z);
    void Visit(std::uint32_t index, const Aabb& box);

    std::vector<PhysicsBody> _bodies;
    std::vector<CellEntry> _cells;       // sorted by key
    std::vector<std::uint32_t> _large;   // kept aside, in order
    std::vector<std::uint32_t> _stamps;  // per body: the query that last saw it
    std::vector<std::uint32_t> _found;
    std::uint32_t _query = 0;
};

}  // namespace engine
