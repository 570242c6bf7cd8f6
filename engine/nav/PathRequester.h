#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/nav/PathResult.h"
#include "engine/object/Cloneable.h"

namespace engine {

// Asks the scene's NavMeshWorld for paths on behalf of one person.
//
// The answer to StartPath arrives in the next frame, in NavMeshWorld's OnFrameUpdate (after
// the behaviours' Update and the frame routines), on the main thread, through the callback;
// never inside StartPath. One request at a time: a new StartPath before the answer cancels
// the earlier request, and so do CancelPath and destroying the requester; a cancelled
// request's callback never runs. Disabling the requester or its object does not cancel.
//
// The result handed to the callback goes back to the pool when the callback returns,
// unless the callback claims it (PathResult::Claim) to keep it for longer.
class PathRequester final : public Cloneable<PathRequester> {
public:
    // start, end: metres, world space. A failed request (off the mesh, unreachable, no mesh
    // built) still calls back, with the result's error set and a message.
    void StartPath(glm::vec3 start, glm::vec3 end, std::function<void(PathResult&)> onComplete);
    void CancelPath();
    // True while a request waits for its answer.
    bool IsPending() const;

    void OnDestroy() override;
};

}  // namespace engine
