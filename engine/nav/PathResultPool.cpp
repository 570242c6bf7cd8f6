/*
 * Moves results between the free list and their users: Acquire takes one out, and Deliver, Discard
 * or the last PathResult::Release puts it back through Recycle. The _inPool flag follows each move
 * and catches a double return.
 */
#include "engine/nav/PathResultPool.h"

#include "engine/core/Assert.h"

namespace engine {

PathResultPool::PathResultPool(int chunkSize, int waypointCapacity)
    : _chunkSize(chunkSize), _waypointCapacity(waypointCapacity) {
    ENGINE_ASSERT(chunkSize >= 1, "PathResultPool needs a chunk size of at least one result");
    Grow();
}

PathResult& PathResultPool::Acquire() {
    if (_free.empty()) {
        Grow();
    }
    PathResult& result = *_free.back();
    _free.pop_back();
    result._inPool = false;
    return result;
}

void PathResultPool::Deliver(PathResult& result, const std::function<void(PathResult&)>& callback) {
    result._delivering = true;
    callback(result);
    result._delivering = false;
    // Checked after the callback, since claims made inside it decide whether the result stays out.
    if (result._claims.empty()) {
        Recycle(result);
    }
}

void PathResultPool::Discard(PathResult& result) {
    ENGINE_ASSERT(result._claims.empty(), "PathResultPool::Discard on a claimed result");
    Recycle(result);
}

void PathResultPool::Grow() {
    // Reserves a slot for every result, not just the new ones: 16 existing plus a chunk of 16
    // gives 32, so Recycle never has to reallocate the list.
    _free.reserve(_results.size() + static_cast<std::size_t>(_chunkSize));
    for (int i = 0; i < _chunkSize; ++i) {
        PathResult& result = _results.emplace_back();
        result._pool = this;
        result._inPool = true;
        result.vectorPath.reserve(static_cast<std::size_t>(_waypointCapacity));
        _free.push_back(&result);
    }
}

void PathResultPool::Recycle(PathResult& result) {
    ENGINE_ASSERT(!result._inPool, "PathResultPool: a result went back to the pool twice");
    result._inPool = true;
    _free.push_back(&result);
}

}  // namespace engine
