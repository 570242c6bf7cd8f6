#pragma once

#include <DetourTileCache.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/PathQuery.h"
#include "engine/nav/PathResultPool.h"
#include "engine/object/SceneModule.h"

namespace engine {

class NavCut;
class PathRequester;

// The scene's navigation: a tiled navigation mesh, the path requests waiting for an answer,
// the pool of path results, and the cuts standing persons make in the mesh.
//
// Frame timing. A path requested at any point of frame N (by a behaviour, a routine, a
// tween, another module or a path callback) is answered in frame N + 1, in this module's
// OnFrameUpdate: after the behaviours' Update and the frame routines, on the main thread,
// in the order the requests were made. Never inside StartPath.
//
// Cuts. Every change of a NavCut (enabled, disabled, moved, resized) is in the mesh before
// the next path is computed, and by the end of the frame it happened in at the latest:
// pending cut changes are applied at OnFrameUpdate, before every path computation and at
// OnFrameEnd, each time rebuilding the touched tiles until the mesh is up to date.
//
// Cuts narrow ways, they never close them. A crowd standing close together cuts one big
// hole that can wall off a doorway, a desk or a person standing among them. A path that
// the cuts leave no way for (its start or end in the hole, or no way around it) is looked
// for again on the mesh without cuts, and if the floor itself has a way, that way is the
// answer (PathResult::throughCuts): the walker goes through where people stand, and its
// avoidance takes it between them. Only paths that fail pay for the second search.
class NavMeshWorld final : public SceneModule {
public:
    // Results made at once when the pool starts and whenever it runs dry.
    static constexpr int kResultChunk = 32;

    explicit NavMeshWorld(Scene& scene);
    ~NavMeshWorld() override;

    // Builds the mesh from the geometry, replacing any earlier one; on failure the earlier
    // mesh is kept. Cuts that are enabled are carried over into the new mesh.
    Status Build(const NavMeshBuildSettings& settings, const NavGeometry& geometry);
    // Builds from the scene's static colliders as they are now (CollectStaticColliders):
    // the floor is a box collider whose top is walkable, the obstacles are the rest.
    Status Build(const NavMeshBuildSettings& settings);
    // Takes over the mesh another world built (and has put no cut into), instead of building
    // the same one again; the other world is left without a mesh. Cuts that are enabled here
    // go into it, as after Build.
    void TakeMesh(NavMeshWorld& other);
    bool IsBuilt() const { return _data != nullptr; }
    // The mesh in use, for tools and benchmarks that query it through Detour directly; null
    // until a build succeeds.
    const NavMeshData* GetData() const { return _data.get(); }
    // The settings of the mesh in use (defaults until a build succeeds).
    const NavMeshBuildSettings& GetSettings() const { return _settings; }

    // The nearest point on the mesh within the settings' query extents of the point, or
    // within the given half extents (metres, each > 0).
    Result<glm::vec3> FindNearestPoint(glm::vec3 point);
    Result<glm::vec3> FindNearestPoint(glm::vec3 point, glm::vec3 halfExtents);
    // Computes a path now into `out` (what queued requests run; for tools and benchmarks),
    // through cuts where they leave no way around (see Cuts above).
    void ComputePath(glm::vec3 start, glm::vec3 end, PathResult& out);

    // Queues a request for the requester; see PathRequester::StartPath.
    void RequestPath(PathRequester& requester, glm::vec3 start, glm::vec3 end,
                     std::function<void(PathResult&)> onComplete);
    // Drops the requester's waiting request, if any: its callback never runs.
    void CancelPath(const PathRequester& requester);
    bool IsPending(const PathRequester& requester) const;
    int PendingRequestCount() const;

    PathResultPool& GetResultPool() { return _results; }

    // NavCut joins in OnEnable and leaves in OnDisable.
    void AddCut(NavCut& cut);
    void RemoveCut(NavCut& cut);
    // Brings the mesh up to date with the cuts now, rebuilding the tiles they touch.
    void UpdateCuts();
    // Cuts in the mesh right now (enabled ones the cache had room for).
    int AppliedCutCount() const;

    int Order() const override { return 50; }
    void OnFrameUpdate() override;
    void OnFrameEnd() override;

private:
    struct PendingPath {
        PathRequester* requester = nullptr;  // null once cancelled
        glm::vec3 start{0.0f};
        glm::vec3 end{0.0f};
        std::function<void(PathResult&)> onComplete;
        std::int64_t frame = 0;  // the frame it was requested in
    };
    struct CutState {
        NavCut* cut = nullptr;
        dtObstacleRef obstacle = 0;  // 0 while not in the mesh
        glm::vec3 center{0.0f};      // metres, as it was put into the mesh
        float radius = 0.0f;
        float height = 0.0f;
        bool refusalLogged = false;
        // The pose and follow distance of the latest check that found the cut in place:
        // while both are the same, so is the answer, and the check is skipped (hundreds of
        // standing people are asked about before every path).
        bool checked = false;
        std::uint64_t checkedPoseStamp = 0;
        float checkedUpdateDistance = 0.0f;
    };

    // Puts a mesh in use and every enabled cut into it.
    void Install(PathQuery query, PathQuery openQuery, std::unique_ptr<NavMeshData> data,
                 const NavMeshBuildSettings& settings);
    void AnswerRequests();
    // Whether the cut's object has moved or the cut has been resized since it went in.
    static bool NeedsRefresh(CutState& state);
    // Queues removals and additions, draining the cache whenever its request queue fills.
    void ApplyCuts();
    void DrainTileCache();

    NavMeshBuildSettings _settings;
    std::unique_ptr<NavMeshData> _data;
    PathQuery _query;      // on the mesh with the cuts
    PathQuery _openQuery;  // on the same floor without them
    PathResultPool _results;
    std::deque<PendingPath> _pending;
    std::vector<CutState> _cuts;
    std::vector<dtObstacleRef> _obstaclesToRemove;
    bool _cutsChanged = false;
};

}  // namespace engine
