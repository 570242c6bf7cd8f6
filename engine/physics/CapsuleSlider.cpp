#include "engine/physics/CapsuleSlider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kMinMove = 1e-6f;           // metres; shorter motions are no motion
constexpr float kOverlapTolerance = 1e-4f;  // metres of overlap taken as touching
constexpr float kMinSkinTolerance = 1e-4f;  // metres
constexpr float kSameFraction = 1e-5f;      // hits this close along a sweep happen at once
constexpr int kMaxSweepSteps = 24;
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetrationPasses = 4;
// Metres of slack on the bounds test that spares the exact test for far obstacles: well
// above the rounding of either at clinic coordinates, so no obstacle the exact test would
// meet is ever left out.
constexpr float kCullMargin = 0.01f;

}  // namespace

CapsuleSlider::CapsuleSlider(const Capsule& capsule, float skinWidth, float groundNormalY,
                             std::span<const PhysicsBody* const> obstacles)
    : _capsule(capsule),
      _skin(std::max(skinWidth, 0.0f)),
      _groundNormalY(groundNormalY),
      _obstacles(obstacles) {}

CapsuleSlider::Hit CapsuleSlider::Sweep(glm::vec3 position, glm::vec3 motion) const {
    Hit best;
    const float length = glm::length(motion);
    if (length <= kMinMove) {
        return best;
    }
    // The gap to a convex obstacle is a convex function of how far the capsule has moved,
    // so Newton steps on it approach the first contact from before it and never pass
    // through: each step closes the gap as if the surface were the plane it shows now.
    const float tolerance = std::max(kMinSkinTolerance, 0.1f * _skin);
    // A hit needs the gap down to the skin somewhere along the motion, so an obstacle
    // whose bounds stay farther than that from the swept capsule's is never met.
    const Aabb swept = BoundsAt(position)
                           .Union(BoundsAt(position + motion))
                           .Expanded(_skin + tolerance + kCullMargin);
    for (const PhysicsBody* obstacle : _obstacles) {
        if (!swept.Overlaps(obstacle->bounds)) {
            continue;
        }
        float t = 0.0f;
        for (int step = 0;; ++step) {
            const Shape::Contact contact = ContactAt(*obstacle, position + motion * t);
            // Metres of gap closed over the whole motion, at the current rate.
            const float approach = -glm::dot(motion, contact.normal);
            if (approach <= 1e-5f * length) {
                break;  // moving along or away: the gap only grows from here
            }
            // Out of steps on a grazing approach the capsule stops where it got, which is
            // still short of the obstacle.
            if (contact.gap <= _skin + tolerance || step == kMaxSweepSteps) {
                // Of obstacles met at once, the one facing most upward wins, so that a body
                // touching both a floor and a kerb is known to stand on the floor.
                const bool nearer = t < best.fraction - kSameFraction;
                const bool asNear = t <= best.fraction + kSameFraction;
                if (!best.hit || nearer || (asNear && contact.normal.y > best.normal.y)) {
                    best = {true, t, contact.normal, contact.surfaceNormal, contact.point};
                }
                break;
            }
            t += (contact.gap - _skin) / approach;
            if (t >= best.fraction) {
                break;  // beyond the motion, or beyond a nearer hit
            }
        }
    }
    return best;
}

CapsuleSlider::Slide CapsuleSlider::Move(glm::vec3& position, glm::vec3 motion, bool keepHeight,
                                         glm::vec3& velocity) const {
    Slide result;
    const glm::vec3 intended = motion;
    glm::vec3 planes[kMaxSlides];
    int planeCount = 0;
    for (int slide = 0; slide < kMaxSlides && glm::length(motion) > kMinMove; ++slide) {
        const Hit hit = Sweep(position, motion);
        position += motion * hit.fraction;
        if (!hit.hit) {
            break;
        }
        glm::vec3 normal = hit.normal;
        if (!IsWalkable(normal)) {
            result.blockedByWall = true;
            const glm::vec3 flat(normal.x, 0.0f, normal.z);
            if (keepHeight && glm::length(flat) > 1e-3f) {
                normal = glm::normalize(flat);
            }
            velocity -= normal * std::min(glm::dot(velocity, normal), 0.0f);
        }
        motion *= 1.0f - hit.fraction;
        motion -= normal * glm::dot(motion, normal);
        // In a crease between two surfaces only the line along both is free; a third one
        // ends the move.
        for (int i = 0; i < planeCount; ++i) {
            if (glm::dot(motion, planes[i]) >= -kMinMove) {
                continue;
            }
            const glm::vec3 crease = glm::cross(planes[i], normal);
            const float creaseLength = glm::length(crease);
            motion = creaseLength > 1e-4f
                         ? crease * (glm::dot(motion, crease) / (creaseLength * creaseLength))
                         : glm::vec3(0.0f);
            for (int j = 0; j < planeCount; ++j) {
                if (j != i && glm::dot(motion, planes[j]) < -kMinMove) {
                    motion = glm::vec3(0.0f);
                }
            }
            break;
        }
        planes[planeCount++] = normal;
        // Sliding never turns a move back on itself; that is how bodies jitter in corners.
        if (glm::dot(motion, intended) <= 0.0f) {
            break;
        }
    }
    return result;
}

bool CapsuleSlider::IsGround(const Hit& hit, float feetHeight, float stepHeight) const {
    if (!hit.hit) {
        return false;
    }
    return IsWalkable(hit.normal) || (IsWalkable(hit.surfaceNormal) &&
                                      hit.point.y - feetHeight <= stepHeight + kOverlapTolerance);
}

float CapsuleSlider::FeetHeight(glm::vec3 position) const {
    return position.y + _capsule.offset.y - _capsule.halfSegment - _capsule.radius;
}

bool CapsuleSlider::Depenetrate(glm::vec3& position) const {
    for (int pass = 0; pass < kMaxDepenetrationPasses; ++pass) {
        bool pushed = false;
        for (const PhysicsBody* obstacle : _obstacles) {
            // Overlapping needs the bounds to overlap; position moves within a pass.
            if (!BoundsAt(position).Expanded(kCullMargin).Overlaps(obstacle->bounds)) {
                continue;
            }
            const Shape::Contact contact = ContactAt(*obstacle, position);
            if (contact.gap < -kOverlapTolerance) {
                position += contact.normal * -contact.gap;
                pushed = true;
            }
        }
        if (!pushed) {
            return true;
        }
    }
    return !Overlaps(position);
}

bool CapsuleSlider::Overlaps(glm::vec3 position) const {
    const Aabb bounds = BoundsAt(position).Expanded(kCullMargin);
    return std::any_of(_obstacles.begin(), _obstacles.end(), [&](const PhysicsBody* obstacle) {
        return bounds.Overlaps(obstacle->bounds) &&
               ContactAt(*obstacle, position).gap < -kOverlapTolerance;
    });
}

Aabb CapsuleSlider::BoundsAt(glm::vec3 position) const {
    const glm::vec3 middle = position + _capsule.offset;
    const glm::vec3 extent(_capsule.radius, _capsule.halfSegment + _capsule.radius,
                           _capsule.radius);
    return {middle - extent, middle + extent};
}

Shape::Contact CapsuleSlider::ContactAt(const PhysicsBody& obstacle, glm::vec3 position) const {
    const glm::vec3 middle = position + _capsule.offset;
    const glm::vec3 half(0.0f, _capsule.halfSegment, 0.0f);
    return obstacle.shape.ContactWithCapsule(middle - half, middle + half, _capsule.radius);
}

}  // namespace engine
