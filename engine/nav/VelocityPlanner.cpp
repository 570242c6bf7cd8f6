#include "engine/nav/VelocityPlanner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {
namespace {

using HalfPlane = VelocityPlanner::HalfPlane;

// How much a direction's lean to the right of the preferred one counts against its lean
// away from it (a tenth: a dodge to the right of up to about 6 degrees more is preferred).
constexpr float kRightBias = 0.1f;
// How much nearness to the current heading counts against nearness to the preferred one.
constexpr float kKeepBias = 0.5f;

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// How far v lies outside the half-plane (metres per second; <= 0 inside).
float Breach(const HalfPlane& plane, glm::vec2 v) {
    return -glm::dot(v - plane.point, plane.normal);
}

// The worst breach of all planes by v (<= 0 when all allow it).
float WorstBreach(std::span<const HalfPlane> planes, glm::vec2 v) {
    float worst = -std::numeric_limits<float>::infinity();
    for (const HalfPlane& plane : planes) {
        worst = std::max(worst, Breach(plane, v));
    }
    return worst;
}

glm::vec2 Rotated(glm::vec2 v, float cosine, float sine) {
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

}  // namespace

VelocityPlanner::HalfPlane VelocityPlanner::Constraint(const Body& self, const Body& other,
                                                       float timeHorizon, float share,
                                                       float partingSpeed) {
    const glm::vec2 offset = other.position - self.position;
    const glm::vec2 relative = self.velocity - other.velocity;
    const float reach = self.radius + other.radius;
    const float distanceSq = glm::dot(offset, offset);
    const float reachSq = reach * reach;

    // The smallest change of the relative velocity that takes it out of the velocity
    // obstacle (the relative velocities that touch within the horizon), and the obstacle's
    // outward normal there.
    glm::vec2 change;
    glm::vec2 normal;
    if (distanceSq > reachSq) {
        // Apart: the obstacle is a cone from the origin around offset, cut off by the disc
        // of the relative velocities that meet exactly at the horizon.
        const glm::vec2 fromCutoff = relative - offset / timeHorizon;
        const float cutoffSq = glm::dot(fromCutoff, fromCutoff);
        const float towardsOther = glm::dot(fromCutoff, offset);
        if (towardsOther < 0.0f && towardsOther * towardsOther > reachSq * cutoffSq) {
            // Nearest the cut-off disc (fromCutoff is not zero here: towardsOther < 0).
            const float length = std::sqrt(cutoffSq);
            normal = fromCutoff / length;
            change = normal * (reach / timeHorizon - length);
        } else {
            // Nearest a side of the cone: the one the relative velocity lies towards. The
            // side is offset turned by the angle at which a body of `reach` is seen.
            const float leg = std::sqrt(distanceSq - reachSq);
            glm::vec2 side;
            if (Cross(offset, fromCutoff) > 0.0f) {
                side = Rotated(offset, leg, reach) / distanceSq;
                normal = {-side.y, side.x};
            } else {
                side = Rotated(offset, leg, -reach) / distanceSq;
                normal = {side.y, -side.x};
            }
            change = side * glm::dot(relative, side) - relative;
        }
    } else {
        // Already overlapping: no closing in at all, and drawing apart at partingSpeed.
        // Asking to part within one step, as for bodies that would meet, would rule out
        // every velocity a walker has (tens of metres per second), and the least breach
        // would then be a flight straight away from the other, whatever the target.
        normal = distanceSq > 0.0f ? -offset / std::sqrt(distanceSq) : glm::vec2(1.0f, 0.0f);
        change = normal * (std::max(-glm::dot(relative, normal), 0.0f) + partingSpeed);
    }
    return {self.velocity + share * change, normal};
}

glm::vec2 VelocityPlanner::SolveDirection(std::span<const HalfPlane> planes, float speed,
                                          glm::vec2 preferredDirection,
                                          glm::vec2 currentDirection) {
    if (planes.empty() || !(speed > 0.0f)) {
        return preferredDirection;
    }
    // A breach this small (metres per second) is rounding, not a breach: counted as one, it
    // would let a direction on the far side of an arc beat the near one.
    const float tolerance = 1e-4f * std::max(speed, 1.0f);
    const auto breachOf = [&](glm::vec2 direction) {
        const float breach = WorstBreach(planes, direction * speed);
        return breach <= tolerance ? 0.0f : breach;
    };
    // Among directions as near the preferred one, the one to its right: two people meeting
    // head-on then both step to their own right instead of mirroring each other.
    const glm::vec2 right{preferredDirection.y, -preferredDirection.x};
    // And the one nearer the way it goes now: a dodge chosen afresh each frame would
    // otherwise swing from side to side as the others' dodges change what is allowed.
    const auto scoreOf = [&](glm::vec2 direction) {
        return glm::dot(direction, preferredDirection) + kRightBias * glm::dot(direction, right) +
               kKeepBias * glm::dot(direction, currentDirection);
    };
    glm::vec2 best = preferredDirection;
    float bestBreach = breachOf(preferredDirection);
    if (bestBreach == 0.0f) {
        return best;
    }
    float bestScore = scoreOf(best);
    const auto consider = [&](glm::vec2 direction) {
        const float breach = breachOf(direction);
        const float score = scoreOf(direction);
        if (breach < bestBreach || (breach == bestBreach && score > bestScore)) {
            best = direction;
            bestBreach = breach;
            bestScore = score;
        }
    };
    for (const HalfPlane& plane : planes) {
        // On the circle, the plane allows the directions whose angle to its normal has a
        // cosine of at least dot(point, normal) / speed.
        const float cosine = glm::dot(plane.point, plane.normal) / speed;
        if (cosine <= -1.0f) {
            continue;  // all of it
        }
        if (cosine >= 1.0f) {
            consider(plane.normal);  // none of it: the normal breaches it least
            continue;
        }
        const float sine = std::sqrt(1.0f - cosine * cosine);
        consider(Rotated(plane.normal, cosine, sine));
        consider(Rotated(plane.normal, cosine, -sine));
    }
    return best;
}

}  // namespace engine
