/*
 * Answers nearest-point and shortest-path questions on a Detour mesh. Init has to succeed before
 * the other calls give answers; until then, and after Clear, they report that no mesh has been
 * built. A path request snaps both ends to the mesh, searches for a corridor of polygons, then
 * pulls that corridor tight into corner points. The polygon and corner buffers are members that
 * each FindPath overwrites, so two searches must not run on one object at once.
 */
#include "engine/nav/PathQuery.h"

#include <fmt/format.h>

#include "engine/nav/TilePolyFlagger.h"

namespace engine {
namespace {

std::string Describe(glm::vec3 p) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

}  // namespace

Status PathQuery::Init(const dtNavMesh& mesh, const NavMeshBuildSettings& settings) {
    _query.reset(dtAllocNavMeshQuery());
    if (!_query || dtStatusFailed(_query->init(&mesh, settings.maxSearchNodes))) {
        // Dropping the half-made query keeps IsReady false and sends later calls into their null
        // checks.
        _query.reset();
        return Failure("navigation mesh: the path query could not be set up");
    }
    _filter.setIncludeFlags(TilePolyFlagger::kWalkableFlag);
    // A polygon passes when it shares a bit with the include flags and none with the exclude
    // flags, so the walkable flag alone decides.
    _filter.setExcludeFlags(0);
    _extents = settings.queryExtents;
    _polygons.assign(static_cast<std::size_t>(settings.maxPathPolygons), 0);
    // Three floats per corner: a limit of 100 corners gives 300 floats, which FindPath divides by
    // 3 again.
    _corners.assign(static_cast<std::size_t>(settings.maxPathCorners) * 3, 0.0f);
    return Success();
}

void PathQuery::Clear() {
    _query.reset();
}

Result<glm::vec3> PathQuery::FindNearestPoint(glm::vec3 point, glm::vec3 halfExtents) const {
    if (!_query) {
        return Result<glm::vec3>::Fail("no navigation mesh has been built");
    }
    dtPolyRef polygon = 0;
    glm::vec3 nearest(0.0f);
    const dtStatus status =
        _query->findNearestPoly(&point.x, &halfExtents.x, &_filter, &polygon, &nearest.x);
    // Detour reports success with polygon 0 when the search box holds no matching polygon, so the
    // status alone is not enough.
    if (dtStatusFailed(status) || polygon == 0) {
        return Result<glm::vec3>::Fail(
            fmt::format("{} is off the navigation mesh: nothing walkable within {} m",
                        Describe(point), Describe(halfExtents)));
    }
    return Result<glm::vec3>::Ok(nearest);
}

// Needs a live query, which FindPath checks first. A failed lookup is folded into polygon 0,
// leaving callers one value to test.
PathQuery::Snapped PathQuery::Snap(glm::vec3 point) const {
    Snapped snapped;
    const dtStatus status = _query->findNearestPoly(&point.x, &_extents.x, &_filter,
                                                    &snapped.polygon, &snapped.point.x);
    if (dtStatusFailed(status)) {
        snapped.polygon = 0;
    }
    return snapped;
}

void PathQuery::FindPath(glm::vec3 start, glm::vec3 end, PathResult& out) {
    if (!_query) {
        out.SetError("no navigation mesh has been built");
        return;
    }
    const Snapped from = Snap(start);
    if (from.polygon == 0) {
        out.SetError(
            fmt::format("start point {} is off the navigation mesh (nothing walkable "
                        "within {} m)",
                        Describe(start), Describe(_extents)));
        return;
    }
    const Snapped to = Snap(end);
    if (to.polygon == 0) {
        out.SetError(
            fmt::format("end point {} is off the navigation mesh (nothing walkable "
                        "within {} m)",
                        Describe(end), Describe(_extents)));
        return;
    }

    int polygonCount = 0;
    const dtStatus searched =
        _query->findPath(from.polygon, to.polygon, &from.point.x, &to.point.x, &_filter,
                         _polygons.data(), &polygonCount, static_cast<int>(_polygons.size()));
    if (dtStatusFailed(searched) || polygonCount == 0) {
        out.SetError(
            fmt::format("the path search from {} to {} failed", Describe(start), Describe(end)));
        return;
    }
    // Detour ends a search that cannot reach the end polygon at the polygon nearest to it,
    // and one that runs out of room in the same way.
    const bool reachedEnd = _polygons[static_cast<std::size_t>(polygonCount - 1)] == to.polygon;
    // Detour sets these detail bits on searches that still succeed, so the failure check above
    // lets them through. They tell a search cut short by a limit from one that ran out of mesh to
    // explore.
    const bool tooLong =
        dtStatusDetail(searched, DT_BUFFER_TOO_SMALL) || dtStatusDetail(searched, DT_OUT_OF_NODES);

    int cornerCount = 0;
    const int maxCorners = static_cast<int>(_corners.size() / 3);
    // The straight path ends at the point of the last corridor polygon closest to the target, so
    // an incomplete corridor still yields usable waypoints.
    const dtStatus straightened =
        _query->findStraightPath(&from.point.x, &to.point.x, _polygons.data(), polygonCount,
                                 _corners.data(), nullptr, nullptr, &cornerCount, maxCorners);
    if (dtStatusFailed(straightened) || cornerCount == 0) {
        out.SetError(fmt::format("the waypoints from {} to {} could not be found", Describe(start),
                                 Describe(end)));
        return;
    }
    for (int i = 0; i < cornerCount; ++i) {
        const float* corner = &_corners[static_cast<std::size_t>(i) * 3];
        // Appends, so the caller must have emptied the list with Reset.
        out.vectorPath.emplace_back(corner[0], corner[1], corner[2]);
    }
    // Start and end on the same spot come back as one corner; callers walk segments.
    if (out.vectorPath.size() == 1) {
        out.vectorPath.push_back(out.vectorPath.front());
    }

    if (!reachedEnd && !tooLong) {
        out.partial = true;
        out.SetError(
            fmt::format("end point {} cannot be reached from {}; the waypoints lead "
                        "to the nearest reachable point",
                        Describe(end), Describe(start)));
    } else if (!reachedEnd || dtStatusDetail(straightened, DT_BUFFER_TOO_SMALL)) {
        // Also taken when the corridor reached the end but the corner buffer filled up, which
        // leaves the waypoints short of it.
        out.partial = true;
        out.SetError(
            fmt::format("the path from {} to {} is longer than the search allows "
                        "(maxSearchNodes, maxPathPolygons or maxPathCorners); the "
                        "waypoints cover its beginning",
                        Describe(start), Describe(end)));
    }
}

}  // namespace engine
