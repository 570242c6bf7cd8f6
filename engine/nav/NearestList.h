#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The nearest few candidates of one neighbour query so far, nearest edge first, equal gaps
// in the order the agents joined: an answer that depends on where the agents are and in
// what order they joined, never on the order the candidates are offered in (the grid's
// cells, which move with the crowd). The buffer is reused from query to query, so a query
// allocates nothing.
class NearestList {
public:
    struct Entry {
        float gap = 0.0f;         // metres from the query's point to the candidate's edge
        std::uint32_t index = 0;  // the candidate's place in the order the agents joined
        std::uint32_t slot = 0;   // where the caller keeps the candidate

        bool operator<(const Entry& other) const {
            return gap < other.gap || (gap == other.gap && index < other.index);
        }
    };

    // Room for queries of up to `capacity` entries.
    void Reserve(std::size_t capacity);
    std::size_t Capacity() const { return _entries.size(); }
    // Starts a query keeping at most room (<= Capacity()) entries whose gap is at most
    // distance (metres).
    void Begin(std::size_t room, float distance);

    // The gap (metres) that a candidate must come within to have a chance: the query's
    // distance, or once the list is full the gap of its last. It only shrinks as the
    // query goes on.
    float Bound() const { return _bound; }
    // Keeps the entry if it is among the nearest so far (the farthest falls off a full
    // list); an entry whose gap is not a number has no place in the order and is never
    // kept. Returns whether it was kept, which is when Bound() may have shrunk.
    bool Offer(const Entry& entry) {
        // Most offers in a throng come after the list is full and lose to its last: that
        // test stays inline, the insertion does not.
        if (!Admits(entry)) {
            return false;
        }
        Insert(entry);
        return true;
    }

    std::span<const Entry> Entries() const { return std::span(_entries).first(_count); }

private:
    // Written so that a gap that is not a number is turned away too.
    bool Admits(const Entry& entry) const {
        return _room > 0 && entry.gap <= _distance &&
               (_count < _room || entry < _entries[_count - 1]);
    }
    void Insert(const Entry& entry);

    std::vector<Entry> _entries;
    std::size_t _room = 0;
    std::size_t _count = 0;
    float _distance = 0.0f;
    float _bound = 0.0f;
};

}  // namespace engine
