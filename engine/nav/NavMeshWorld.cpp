#include "engine/nav/NavMeshWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/StaticColliderGeometry.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

// The tile cache takes 64 obstacle requests at a time and remembers 64 tiles to rebuild;
// each cut touches at most 8 tiles, so 8 requests between drains never overflow either.
constexpr int kCutRequestsPerDrain = 8;
// A cache of no more tiles than it remembers can take a full queue of requests between
// drains. Every drain rebuilds each touched tile, so fewer drains rebuild a crowded tile
// fewer times; the mesh they end with is the same.
constexpr int kCacheRequests = 64;
constexpr int kCacheRememberedTiles = 64;
// One cache update rebuilds one tile; far more than a drain of 8 requests ever needs.
constexpr int kMaxCacheUpdates = 1024;
// The thinnest cut the cache can mark; a height of zero would mark nothing.
constexpr float kMinCutHeight = 0.01f;

}  // namespace

NavMeshWorld::NavMeshWorld(Scene& scene)
    : SceneModule(scene), _results(kResultChunk, _settings.maxPathCorners) {}

NavMeshWorld::~NavMeshWorld() = default;

Status NavMeshWorld::Build(const NavMeshBuildSettings& settings, const NavGeometry& geometry) {
    NavMeshBuilder builder(settings, geometry);
    Result<std::unique_ptr<NavMeshData>> built = builder.Build();
    if (!built) {
        return Failure(built.Error());
    }
    const NavMeshData& data = *built.Value();
    PathQuery query;
    PathQuery openQuery;
    if (Status ready = query.Init(data.Mesh(), settings); !ready) {
        return ready;
    }
    if (Status ready = openQuery.Init(data.OpenMesh(), settings); !ready) {
        return ready;
    }
    Install(std::move(query), std::move(openQuery), std::move(built).Value(), settings);
    return Success();
}

void NavMeshWorld::TakeMesh(NavMeshWorld& other) {
    ENGINE_ASSERT(other._data != nullptr && other.AppliedCutCount() == 0,
                  "NavMeshWorld::TakeMesh needs a built mesh without cuts in it");
    const NavMeshBuildSettings settings = other._settings;
    Install(std::move(other._query), std::move(other._openQuery), std::move(other._data), settings);
    other._settings = {};
}

void NavMeshWorld::Install(PathQuery query, PathQuery openQuery, std::unique_ptr<NavMeshData> data,
                           const NavMeshBuildSettings& settings) {
    // The old queries go before the mesh they read.
    _query = std::move(query);
    _openQuery = std::move(openQuery);
    _data = std::move(data);
    _settings = settings;

    // The new mesh has no cuts yet: every enabled cut goes back in.
    _obstaclesToRemove.clear();
    for (CutState& state : _cuts) {
        state.obstacle = 0;
        state.refusalLogged = false;
    }
    _cutsChanged = true;
    UpdateCuts();
}

Status NavMeshWorld::Build(const NavMeshBuildSettings& settings) {
    return Build(settings, CollectStaticColliders(GetScene()));
}

Result<glm::vec3> NavMeshWorld::FindNearestPoint(glm::vec3 point) {
    return FindNearestPoint(point, _settings.queryExtents);
}

Result<glm::vec3> NavMeshWorld::FindNearestPoint(glm::vec3 point, glm::vec3 halfExtents) {
    UpdateCuts();
    return _query.FindNearestPoint(point, halfExtents);
}

void NavMeshWorld::ComputePath(glm::vec3 start, glm::vec3 end, PathResult& out) {
    out.Reset(start, end);
    UpdateCuts();
    _query.FindPath(start, end, out);
    if (out.error && AppliedCutCount() > 0) {
        // The cuts may be what stands in the way: the floor without them decides. Where it
        // has no way either (off the mesh, an island, too long a search), its answer says
        // why as well as the first one would, and leads as near.
        out.Reset(start, end);
        _openQuery.FindPath(start, end, out);
        out.throughCuts = !out.error;
    }
}

void NavMeshWorld::RequestPath(PathRequester& requester, glm::vec3 start, glm::vec3 end,
                               std::function<void(PathResult&)> onComplete) {
    ENGINE_ASSERT(onComplete != nullptr,
                  "PathRequester::StartPath needs a completion callback to hand the path to");
    CancelPath(requester);
    _pending.push_back(
        {&requester, start, end, std::move(onComplete), GetScene().GetTime().frameCount});
}

void NavMeshWorld::CancelPath(const PathRequester& requester) {
    for (PendingPath& request : _pending) {
        if (request.requester == &requester) {
            request.requester = nullptr;
            request.onComplete = nullptr;
        }
    }
}

bool NavMeshWorld::IsPending(const PathRequester& requester) const {
    return std::any_of(_pending.begin(), _pending.end(),
                       [&](const PendingPath& p) { return p.requester == &requester; });
}

int NavMeshWorld::PendingRequestCount() const {
    return static_cast<int>(std::count_if(_pending.begin(), _pending.end(),
                                          [](const PendingPath& p) { return p.requester; }));
}

void NavMeshWorld::AddCut(NavCut& cut) {
    const bool known = std::any_of(_cuts.begin(), _cuts.end(),
                                   [&](const CutState& state) { return state.cut == &cut; });
    ENGINE_ASSERT(!known, "NavMeshWorld::AddCut: the cut is already in the mesh");
    CutState state;
    state.cut = &cut;
    _cuts.push_back(state);
    _cutsChanged = true;
}

void NavMeshWorld::RemoveCut(NavCut& cut) {
    const auto it = std::find_if(_cuts.begin(), _cuts.end(),
                                 [&](const CutState& state) { return state.cut == &cut; });
    if (it == _cuts.end()) {
        return;
    }
    if (it->obstacle != 0) {
        _obstaclesToRemove.push_back(it->obstacle);
    }
    _cuts.erase(it);
    _cutsChanged = true;
}

void NavMeshWorld::UpdateCuts() {
    if (!_data) {
        return;
    }
    const bool moved = std::any_of(_cuts.begin(), _cuts.end(), [](CutState& state) {
        return state.obstacle != 0 && NeedsRefresh(state);
    });
    if (_cutsChanged || moved) {
        ApplyCuts();
    }
    _cutsChanged = false;
}

int NavMeshWorld::AppliedCutCount() const {
    return static_cast<int>(std::count_if(_cuts.begin(), _cuts.end(),
                                          [](const CutState& s) { return s.obstacle != 0; }));
}

void NavMeshWorld::OnFrameUpdate() {
    UpdateCuts();
    AnswerRequests();
}

void NavMeshWorld::OnFrameEnd() {
    UpdateCuts();
}

void NavMeshWorld::AnswerRequests() {
    // Requests made from now on (by the callbacks below) carry this frame and wait.
    const std::int64_t frame = GetScene().GetTime().frameCount;
    while (!_pending.empty() && _pending.front().frame < frame) {
        PendingPath request = std::move(_pending.front());
        _pending.pop_front();
        if (request.requester == nullptr || request.requester->IsDestroyPending()) {
            continue;
        }
        PathResult& result = _results.Acquire();
        ComputePath(request.start, request.end, result);
        _results.Deliver(result, request.onComplete);
    }
}

bool NavMeshWorld::NeedsRefresh(CutState& state) {
    const NavCut& cut = *state.cut;
    const std::uint64_t stamp = cut.GetTransform().WorldPoseStamp();
    if (state.checked && stamp == state.checkedPoseStamp &&
        cut.updateDistance == state.checkedUpdateDistance && cut.radius == state.radius &&
        cut.height == state.height) {
        return false;
    }
    const glm::vec3 position = cut.GetTransform().GetPosition();
    const bool refresh = glm::distance(position, state.center) > cut.updateDistance ||
                         cut.radius != state.radius || cut.height != state.height;
    state.checked = !refresh;
    state.checkedPoseStamp = stamp;
    state.checkedUpdateDistance = cut.updateDistance;
    return refresh;
}

void NavMeshWorld::ApplyCuts() {
    dtTileCache& cache = _data->TileCache();
    const int perDrain =
        cache.getTileCount() <= kCacheRememberedTiles ? kCacheRequests : kCutRequestsPerDrain;
    int queued = 0;
    const auto counted = [&] {
        if (++queued == perDrain) {
            DrainTileCache();
            queued = 0;
        }
    };

    // The removals' slots are free only once they are processed. When the additions fit
    // without them, removals and additions share the drains; otherwise the removals are
    // processed first, so that no cut is refused for a slot that is about to be free.
    int inCache = static_cast<int>(_obstaclesToRemove.size());
    for (const dtObstacleRef obstacle : _obstaclesToRemove) {
        cache.removeObstacle(obstacle);
        counted();
    }
    _obstaclesToRemove.clear();
    for (CutState& state : _cuts) {
        if (state.obstacle == 0) {
            continue;
        }
        ++inCache;
        if (NeedsRefresh(state)) {
            cache.removeObstacle(state.obstacle);
            state.obstacle = 0;
            counted();
        }
    }
    const int additions = static_cast<int>(std::count_if(
        _cuts.begin(), _cuts.end(), [](const CutState& state) { return state.obstacle == 0; }));
    if (inCache + additions > cache.getObstacleCount()) {
        DrainTileCache();
        queued = 0;
    }

    for (CutState& state : _cuts) {
        if (state.obstacle != 0) {
            continue;
        }
        const NavCut& cut = *state.cut;
        state.center = cut.GetTransform().GetPosition();
        state.radius = cut.radius;
        state.height = cut.height;
        state.checked = false;
        // Detour's cylinder stands on its base; ours is centred on the object.
        const float height = std::max(cut.height, kMinCutHeight);
        const glm::vec3 base = state.center - glm::vec3(0.0f, 0.5f * height, 0.0f);
        dtObstacleRef obstacle = 0;
        if (dtStatusFailed(
                cache.addObstacle(&base.x, std::max(cut.radius, 0.0f), height, &obstacle))) {
            if (!state.refusalLogged) {
                state.refusalLogged = true;
                GetScene().GetLog().Warning(
                    fmt::format("navigation cut on '{}' left out: the mesh holds at most {} cuts "
                                "(maxCuts); it goes in once another cut leaves",
                                cut.GetGameObject().GetName(), _settings.maxCuts));
            }
            continue;
        }
        state.obstacle = obstacle;
        counted();
    }
    DrainTileCache();
}

void NavMeshWorld::DrainTileCache() {
    bool upToDate = false;
    for (int i = 0; i < kMaxCacheUpdates && !upToDate; ++i) {
        if (dtStatusFailed(_data->TileCache().update(0.0f, &_data->Mesh(), &upToDate))) {
            GetScene().GetLog().Error(
                "navigation mesh: a tile could not be rebuilt for a cut; paths there may "
                "ignore the cut");
            return;
        }
    }
}

}  // namespace engine
