/*
 * Forwards requests to the scene's NavMeshWorld with the requester itself as the key, and holds no
 * request state of its own.
 */
#include "engine/nav/PathRequester.h"

#include <utility>

#include "engine/nav/NavMeshWorld.h"
#include "engine/object/Scene.h"

namespace engine {

void PathRequester::StartPath(glm::vec3 start, glm::vec3 end,
                              std::function<void(PathResult&)> onComplete) {
    GetScene().GetModule<NavMeshWorld>().RequestPath(*this, start, end, std::move(onComplete));
}

void PathRequester::CancelPath() {
    // Without a NavMeshWorld there is nothing to cancel, so OnDestroy can call this
    // unconditionally.
    if (NavMeshWorld* world = GetScene().FindModule<NavMeshWorld>()) {
        world->CancelPath(*this);
    }
}

bool PathRequester::IsPending() const {
    const NavMeshWorld* world = GetScene().FindModule<NavMeshWorld>();
    return world != nullptr && world->IsPending(*this);
}

void PathRequester::OnDestroy() {
    CancelPath();
}

}  // namespace engine
