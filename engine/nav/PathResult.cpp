/*
 * Tracks who still needs a path result and carries its answer or error. Claims are plain owner
 * addresses, compared but never dereferenced, and releasing the last one can send the result back
 * to its pool.
 */
#include "engine/nav/PathResult.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/nav/PathResultPool.h"

namespace engine {

void PathResult::Claim(const void* owner) {
    ENGINE_ASSERT(owner != nullptr, "PathResult::Claim needs an owner (pass `this`)");
    ENGINE_ASSERT(!_inPool,
                  "PathResult::Claim on a result already back in the pool: claim it inside "
                  "its callback, before the callback returns");
    ENGINE_ASSERT(!IsClaimedBy(owner),
                  "PathResult::Claim: this owner already holds a claim on the result; release "
                  "it once per claim");
    _claims.push_back(owner);
}

void PathResult::Release(const void* owner) {
    const auto it = std::find(_claims.begin(), _claims.end(), owner);
    ENGINE_ASSERT(it != _claims.end(),
                  "PathResult::Release: this owner holds no claim on the result (released "
                  "twice, or never claimed)");
    _claims.erase(it);
    // During delivery the result stays out of the pool even with no claims left, because the
    // callback is still using it; an owner may therefore claim and release within one callback.
    if (_claims.empty() && !_delivering && _pool != nullptr) {
        _pool->Recycle(*this);
    }
}

bool PathResult::IsClaimedBy(const void* owner) const {
    return std::find(_claims.begin(), _claims.end(), owner) != _claims.end();
}

// Leaves claims and pool state alone.
void PathResult::Reset(glm::vec3 start, glm::vec3 end) {
    error = false;
    partial = false;
    throughCuts = false;
    errorMessage.clear();
    vectorPath.clear();
    originalStartPoint = start;
    originalEndPoint = end;
}

void PathResult::SetError(std::string message) {
    // Touches neither partial nor the waypoints, so FindPath can report an error and keep a
    // partial route.
    error = true;
    errorMessage = std::move(message);
}

}  // namespace engine
