#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/nav/PathResult.h"

namespace engine {

// The path results of one navigation world, made in chunks and reused. Results never move
// (a deque keeps its elements where they are as it grows), so a claimed result stays valid
// however many more are made. Recycled results go on top of the free list and are the
// first to be handed out again.
class PathResultPool {
public:
    // chunkSize: results made at once, now and whenever the pool runs dry (>= 1).
    // waypointCapacity: waypoints each result reserves room for, so answers do not allocate.
    PathResultPool(int chunkSize, int waypointCapacity);
    PathResultPool(const PathResultPool&) = delete;
    PathResultPool& operator=(const PathResultPool&) = delete;

    // A result for a new answer, taken from the free list.
    PathResult& Acquire();
    // Hands the result to the callback; afterwards it goes back to the pool unless claimed.
    void Deliver(PathResult& result, const std::function<void(PathResult&)>& callback);
    // Gives back a result that was acquired and not delivered (its request was dropped).
    void Discard(PathResult& result);

    int Capacity() const { return static_cast<int>(_results.size()); }
    int InUse() const { return Capacity() - static_cast<int>(_free.size()); }

private:
    friend class PathResult;

    void Grow();
    void Recycle(PathResult& result);

    int _chunkSize;
    int _waypointCapacity;
    std::deque<PathResult> _results;
    std::vector<PathResult*> _free;
};

}  // namespace engine
