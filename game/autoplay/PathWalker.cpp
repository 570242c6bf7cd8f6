#include "game/autoplay/PathWalker.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/math/GroundPlane.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathResult.h"

namespace {

// Metres within which a waypoint counts as passed and the next one is steered at.
constexpr float kWaypointReach = 0.25f;
// Metres: a path search that ends this close to the destination still gets there (the
// destination sits in a standing visitor's cut, or just off a corner).
constexpr float kReachSlack = 1.0f;
// Plans in a row that reach nowhere near the destination before it counts as unreachable:
// one may fail for a moment while visitors stand in a doorway.
constexpr int kFailedPlansForUnreachable = 2;
constexpr double kFailedReplanSeconds = 0.25;
// Progress watch while pushing: moving less than kStuckDistance metres in
// kStuckCheckSeconds counts as stuck; the second such check in a row brings a side step.
constexpr double kStuckCheckSeconds = 1.0;
constexpr float kStuckDistance = 0.2f;
constexpr int kStuckChecksForSidestep = 2;
constexpr double kSidestepSeconds = 0.5;
// Boxes searched around the destination for the mesh: the usual reach first, then a wider
// one for zones whose middle lies inside their furniture. Both are flat: a desk's top is
// walkable mesh too, an island the floor never reaches, and must not be taken for the
// place to stand.
constexpr glm::vec3 kSnapExtents[] = {{2.0f, 0.5f, 2.0f}, {5.0f, 0.5f, 5.0f}};

}  // namespace

PathWalker::PathWalker() : _result(std::make_unique<engine::PathResult>()) {}

PathWalker::~PathWalker() = default;

void PathWalker::Init(engine::NavMeshWorld& nav, engine::Random& random) {
    _nav = &nav;
    _random = &random;
}

void PathWalker::SetDestination(glm::vec3 destination) {
    _hasDestination = true;
    _destination = destination;
    _snappedDestination = destination;
    _path.clear();
    _next = 0;
    _unreachable = false;
    _failedPlans = 0;
    _needsPlan = true;
    _remaining = 1e9f;
    _stuckChecks = 0;
    _checkpointTime = -1.0;
    _sidestepUntil = -1.0;
}

void PathWalker::Stop() {
    _hasDestination = false;
    _path.clear();
    _next = 0;
    _unreachable = false;
    _remaining = 1e9f;
}

PathWalker::Step PathWalker::Update(glm::vec3 position, double now) {
    if (!_hasDestination || _unreachable || _nav == nullptr) {
        return {};
    }
    if (_needsPlan || now >= _nextPlan) {
        Plan(position, now);
    }
    if (_unreachable || _path.size() < 2) {
        return {};
    }

    const float toEnd = engine::GroundDistance(position, _path.back());
    if (toEnd <= arriveDistance) {
        _remaining = toEnd;
        return {.arrived = true};
    }
    while (_next + 1 < _path.size() &&
           engine::GroundDistance(position, _path[_next]) <= kWaypointReach) {
        ++_next;
    }
    _remaining = engine::GroundDistance(position, _path[_next]);
    for (std::size_t i = _next; i + 1 < _path.size(); ++i) {
        _remaining += engine::GroundDistance(_path[i], _path[i + 1]);
    }

    WatchForStuck(position, now);
    if (now < _sidestepUntil) {
        return {.direction = _sidestep, .deflection = 1.0f};
    }

    const glm::vec2 away(_path[_next].x - position.x, _path[_next].z - position.z);
    const float length = glm::length(away);
    if (length < 1e-4f) {
        return {};
    }
    Step step;
    step.direction = away / length;
    step.deflection = std::clamp(_remaining / slowDownDistance, minDeflection, 1.0f);
    return step;
}

void PathWalker::Plan(glm::vec3 position, double now) {
    _needsPlan = false;
    _nextPlan = now + replanSeconds;

    bool snapped = false;
    for (const glm::vec3& extents : kSnapExtents) {
        const engine::Result<glm::vec3> nearest = _nav->FindNearestPoint(_destination, extents);
        if (nearest.IsOk()) {
            _snappedDestination = nearest.Value();
            snapped = true;
            break;
        }
    }

    bool reaches = false;
    if (snapped) {
        _nav->ComputePath(position, _snappedDestination, *_result);
        const engine::PathResult& result = *_result;
        const bool hasWay = result.vectorPath.size() >= 2;
        reaches = hasWay &&
                  (!result.error ||
                   (result.partial && engine::GroundDistance(result.vectorPath.back(),
                                                             _snappedDestination) <= kReachSlack));
    }
    if (!reaches) {
        // Keep walking the last good plan, if any, while the next one is tried soon.
        if (++_failedPlans >= kFailedPlansForUnreachable) {
            _unreachable = true;
            _path.clear();
        } else {
            _nextPlan = now + kFailedReplanSeconds;
        }
        return;
    }
    _failedPlans = 0;
    _path = _result->vectorPath;
    _next = 1;
}

void PathWalker::WatchForStuck(glm::vec3 position, double now) {
    if (_checkpointTime < 0.0 || now < _sidestepUntil) {
        _checkpoint = position;
        _checkpointTime = now;
        return;
    }
    if (now - _checkpointTime < kStuckCheckSeconds) {
        return;
    }
    const bool moved = engine::GroundDistance(position, _checkpoint) >= kStuckDistance;
    _checkpoint = position;
    _checkpointTime = now;
    if (moved) {
        _stuckChecks = 0;
        return;
    }
    _needsPlan = true;
    if (++_stuckChecks >= kStuckChecksForSidestep) {
        _stuckChecks = 0;
        const float angle = glm::radians(_random->Range(0.0f, 360.0f));
        _sidestep = {std::cos(angle), std::sin(angle)};
        _sidestepUntil = now + kSidestepSeconds;
    }
}
