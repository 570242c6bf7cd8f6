#pragma once

#include <DetourNavMeshQuery.h>

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/DetourPtr.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/PathResult.h"

namespace engine {

// Point and path queries on a built mesh, with every buffer sized once from the build
// settings. Queries read the mesh as it is, cuts included.
class PathQuery {
public:
    // The mesh must outlive the query (until Clear or another Init).
    Status Init(const dtNavMesh& mesh, const NavMeshBuildSettings& settings);
    void Clear();
    bool IsReady() const { return _query != nullptr; }

    // The nearest point on the mesh within the half extents (metres) around the point.
    Result<glm::vec3> FindNearestPoint(glm::vec3 point, glm::vec3 halfExtents) const;
    // The shortest way from start to end into `out` (already Reset to the two points).
    void FindPath(glm::vec3 start, glm::vec3 end, PathResult& out);

private:
    struct Snapped {
        dtPolyRef polygon = 0;
        glm::vec3 point{0.0f};
    };

    Snapped Snap(glm::vec3 point) const;

    NavMeshQueryPtr _query;
    dtQueryFilter _filter;
    glm::vec3 _extents{1.0f};
    std::vector<dtPolyRef> _polygons;
    std::vector<float> _corners;  // three floats per corner
};

}  // namespace engine
