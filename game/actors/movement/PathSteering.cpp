#include "game/actors/movement/PathSteering.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Assert.h"
#include "engine/math/LineCircle.h"

namespace Game::People::Module {
namespace {

// Shorter vectors have no usable direction.
constexpr float kMinDirectionLength = 0.00001f;
// Below this |slowdownDistance| the person never slows down.
constexpr float kMinSlowdownDistance = 0.000001f;
// Units per second; a slower movement does not turn the person.
constexpr float kMinTurnSpeed = 0.01f;
// How far along the walked line one catch-up sample lies from the next, in look-ahead radii.
// Under one radius, so that no waypoint passed on the way slips between two samples.
constexpr float kCatchUpStep = 0.6f;

int LastIndex(const std::vector<glm::vec3>& path) {
    return static_cast<int>(path.size()) - 1;
}

// Euler degrees applied z, then x, then y, as Transform takes them.
glm::quat FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

float PathSteering::PlanarDistance(engine::MovementPlane plane, glm::vec3 a, glm::vec3 b) {
    return glm::length(engine::ToPlane(plane, a - b));
}

PathSteering::SteeringPoint PathSteering::CalculateRemainingDistance(
    const std::vector<glm::vec3>& path, int& wp, glm::vec3 position, float moveNextDist,
    engine::MovementPlane plane) {
    ENGINE_ASSERT(path.size() >= 2,
                  "PathSteering::CalculateRemainingDistance needs a path with a start and an "
                  "end; the mover keeps shorter answers out");
    const int last = LastIndex(path);
    wp = std::clamp(wp, 0, last);
    while ((wp != last && PlanarDistance(plane, position, path[wp]) < moveNextDist) || wp == 0) {
        ++wp;
    }

    const glm::vec3 p1 = path[wp - 1];
    const glm::vec3 p2 = path[wp];
    const float t = std::clamp(engine::LineCircleIntersectionFactor(
                                   engine::ToPlane(plane, position), engine::ToPlane(plane, p1),
                                   engine::ToPlane(plane, p2), moveNextDist),
                               0.0f, 1.0f);

    SteeringPoint result;
    result.waypoint = p1 + (p2 - p1) * t;
    result.remainingDistance = PlanarDistance(plane, position, result.waypoint) +
                               PlanarDistance(plane, result.waypoint, p2);
    for (int i = wp; i < last; ++i) {
        result.remainingDistance += PlanarDistance(plane, path[i], path[i + 1]);
    }
    return result;
}

std::vector<glm::vec3> PathSteering::CatchUpSamples(glm::vec3 requestedStart, glm::vec3 position,
                                                    float moveNextDist,
                                                    engine::MovementPlane plane) {
    std::vector<glm::vec3> samples;
    if (!(moveNextDist > 0.0f)) {
        return samples;
    }
    const glm::vec3 from = engine::FromPlane(plane, engine::ToPlane(plane, requestedStart),
                                             engine::PlaneElevation(plane, position));
    const float walked = glm::length(position - from);
    const glm::vec3 direction = walked > 0.0f ? (position - from) / walked : glm::vec3(0.0f);
    const float step = kCatchUpStep * moveNextDist;
    // Each sample is worked out from its number rather than by adding steps up, so that
    // rounding does not drift the last sample past the walked length.
    for (int k = 0;; ++k) {
        const float along = static_cast<float>(k) * step;
        if (along > walked) {
            break;
        }
        samples.push_back(from + direction * along);
    }
    return samples;
}

int PathSteering::CatchUp(const std::vector<glm::vec3>& path, int wp, glm::vec3 requestedStart,
                          glm::vec3 position, float moveNextDist, engine::MovementPlane plane) {
    if (path.empty()) {
        return 0;
    }
    const int last = LastIndex(path);
    wp = std::clamp(wp, 0, last);
    for (const glm::vec3& sample : CatchUpSamples(requestedStart, position, moveNextDist, plane)) {
        while (wp != last && PlanarDistance(plane, sample, path[wp]) < moveNextDist) {
            ++wp;
        }
    }
    return wp;
}

float PathSteering::SpeedFactor(float remainingDistance, float slowdownDistance) {
    if (std::abs(slowdownDistance) <= kMinSlowdownDistance) {
        return 1.0f;
    }
    return std::clamp(remainingDistance / slowdownDistance, 0.0f, 1.0f);
}

glm::vec3 PathSteering::Direction(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kMinDirectionLength ? v / length : glm::vec3(0.0f);
}

std::optional<glm::quat> PathSteering::TurnTowards(glm::quat current, glm::vec3 movementDelta,
                                                   float deltaTime, float rotationSpeed,
                                                   engine::MovementPlane plane) {
    if (!(deltaTime > 0.0f) || glm::length(movementDelta) / deltaTime <= kMinTurnSpeed) {
        return std::nullopt;
    }
    const glm::vec3 up = engine::FromPlane(plane, glm::vec2(0.0f), 1.0f);
    glm::quat wanted = glm::quatLookAtLH(glm::normalize(movementDelta), up);
    if (plane == engine::MovementPlane::XY) {
        wanted = wanted * FromEuler({-90.0f, 180.0f, 0.0f});
    }
    // A long frame turns all the way, never past the wanted facing.
    const float fraction = std::clamp(deltaTime * rotationSpeed, 0.0f, 1.0f);
    return glm::normalize(glm::slerp(current, wanted, fraction));
}

}  // namespace Game::People::Module
