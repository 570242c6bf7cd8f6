#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

class PathResultPool;

// The answer to a path request. Results live in NavMeshWorld's pool and are handed to the
// request's callback; whoever keeps one past the callback claims it and releases it when
// done. A result goes back to the pool once its callback has returned and no claim is left.
//
// A successful result has error false and at least two waypoints: the start and the end
// as found on the mesh (the requested points moved onto the walkable surface), with the
// corners of the shortest way between them. When the end cannot be reached, error and
// partial are both set and the waypoints lead to the reachable point nearest to the end.
// Standing people's cuts narrow ways but never close them: where they leave no way around
// (NavMeshWorld), the way goes through them and throughCuts says so.
class PathResult {
public:
    bool error = false;                  // no path leads to the requested end (see errorMessage)
    bool partial = false;                // with error: the waypoints lead near the end instead
    bool throughCuts = false;            // no error, but the way crosses cuts: walk with care
    std::string errorMessage;            // why error is set, for the log; empty otherwise
    std::vector<glm::vec3> vectorPath;   // metres, world space, start to end; may be empty
    glm::vec3 originalStartPoint{0.0f};  // metres, world space: the start as requested
    glm::vec3 originalEndPoint{0.0f};    // metres, world space: the end as requested

    PathResult() = default;
    PathResult(const PathResult&) = delete;
    PathResult& operator=(const PathResult&) = delete;

    // Keeps the result from going back to the pool until the same owner releases it. One
    // claim per owner; claiming a result that went back to the pool is a programmer error.
    void Claim(const void* owner);
    // Gives up the owner's claim. Releasing without a claim (twice, or never claimed) is a
    // programmer error.
    void Release(const void* owner);
    bool IsClaimedBy(const void* owner) const;
    int ClaimCount() const { return static_cast<int>(_claims.size()); }

    // Sets the result up for a new answer to the two points: no error, no waypoints.
    void Reset(glm::vec3 start, glm::vec3 end);
    void SetError(std::string message);

private:
    friend class PathResultPool;

    PathResultPool* _pool = nullptr;
    std::vector<const void*> _claims;
    bool _inPool = false;      // waiting in the pool for its next request
    bool _delivering = false;  // its callback is running
};

}  // namespace engine
