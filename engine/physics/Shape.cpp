/*
 * Answers overlap, distance and contact queries by reducing shapes to cores: two rounded shapes go
 * through ClosestSegmentSegment, a box and a rounded shape through ClosestSegmentBox in the box's
 * own space, two boxes through a separating axis test. Radii enter only once the core distance is
 * known. When the cores touch or cross, the closest points give no direction, so BoxContact and
 * RoundContact switch to a push-out built from extents and radii. The factories clamp sizes to
 * zero or more, which the squared comparisons in Overlaps rely on.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace engine {
namespace {

constexpr float kParallel = 1e-6f;
// Below this core distance (metres) the direction between the closest points is noise, so
// the separation is taken from the shapes' extents instead.
constexpr float kDeep = 1e-5f;

struct ClosestPair {
    glm::vec3 onFirst;
    glm::vec3 onSecond;
};

// Closest points of segments p1-q1 and p2-q2, either of which may be a point.
ClosestPair ClosestSegmentSegment(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // These are squared lengths, so a core shorter than about a millimetre counts as a point. The
    // checks also keep the divisions by a and e below away from zero.
    if (a <= kParallel && e <= kParallel) {
        return {p1, p2};
    }
    if (a <= kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            // Equals a * e times the squared sine of the angle between the segments, so comparing
            // it with kParallel * a * e tests the angle whatever the lengths.
            const float denominator = a * e - b * b;
            // Parallel segments: any s works, the end of the first one is as good as any.
            s = denominator > kParallel * a * e
                    ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f)
                    : 0.0f;
            // The best t for this s on the endless second line; outside 0..1 it is clamped and s
            // is solved again for that end. Example: (0,0,0)-(4,0,0) against (6,1,0)-(6,5,0) has s
            // clamped to 1 and t = -4/16, so t becomes 0, s = 24/16 is clamped to 1, and the
            // closest points are (4,0,0) and (6,1,0).
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

struct SegmentBoxClosest {
    float t;                // along the segment, 0..1
    glm::vec3 onBox;        // box space
    float distanceSquared;  // square metres
};

SegmentBoxClosest EvaluateSegmentBox(glm::vec3 a, glm::vec3 d, glm::vec3 extents, float t) {
    const glm::vec3 p = a + d * t;
    const glm::vec3 q = glm::clamp(p, -extents, extents);
    const glm::vec3 off = p - q;
    return {t, q, glm::dot(off, off)};
}

// Closest points of the segment a + t·d (t in 0..1) and the box |x| <= extents, all in box
// space. The squared distance is a convex function of t that is quadratic between the
// parameters where the segment crosses a face plane, so minimising each piece exactly
// finds the global minimum.
SegmentBoxClosest ClosestSegmentBox(glm::vec3 a, glm::vec3 d, glm::vec3 extents) {
    // Two ends plus at most two face crossings on three axes: eight entries fill the array
    // exactly.
    float breaks[8];
    int count = 0;
    breaks[count++] = 0.0f;
    breaks[count++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) <= kParallel) {
            continue;
        }
        for (const float side : {-extents[i], extents[i]}) {
            const float t = (side - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) {
                breaks[count++] = t;
            }
        }
    }
    for (int i = 1; i < count; ++i) {  // at most eight: insertion sort
        for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j) {
            std::swap(breaks[j], breaks[j - 1]);
        }
    }

    SegmentBoxClosest best = EvaluateSegmentBox(a, d, extents, 0.0f);
    for (int k = 0; k + 1 < count; ++k) {
        const float t0 = breaks[k];
        const float t1 = breaks[k + 1];
        if (t1 <= t0) {
            continue;
        }
        // No crossing lies inside a piece, so its midpoint tells which face, if any, an axis is
        // measured against throughout. Example: a = (-3,2,0), d = (6,0,0), extents 1 breaks at 1/3
        // and 2/3; on the first piece x adds -12 and 36, so t = 1/3 and the squared distance falls
        // from 5 to 1.
        const float middle = 0.5f * (t0 + t1);
        float numerator = 0.0f;
        float denominator = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float x = a[i] + d[i] * middle;
            float face;
            if (x < -extents[i]) {
                face = -extents[i];
            } else if (x > extents[i]) {
                face = extents[i];
            } else {
                continue;  // inside the slab: this axis adds nothing on the piece
            }
            numerator += (a[i] - face) * d[i];
            denominator += d[i] * d[i];
        }
        // A zero denominator means the distance stays constant along the piece, so its start
        // serves as well as any point. The clamp keeps t where this piece's quadratic holds.
        const float t = denominator > 0.0f ? std::clamp(-numerator / denominator, t0, t1) : t0;
        const SegmentBoxClosest candidate = EvaluateSegmentBox(a, d, extents, t);
        if (candidate.distanceSquared < best.distanceSquared) {
            best = candidate;
        }
    }
    return best;
}

// A unit vector perpendicular to v (up when v is zero); deterministic, not continuous.
glm::vec3 AnyPerpendicular(glm::vec3 v) {
    const float length = glm::length(v);
    if (length <= kParallel) {
        return {0.0f, 1.0f, 0.0f};
    }
    const glm::vec3 unit = v / length;
    // The helper must not be nearly parallel to unit, or the cross product would vanish: X serves
    // until |unit.x| reaches 0.9, then Z, as |unit.z| is at most about 0.44 there.
    const glm::vec3 helper = std::abs(unit.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    return glm::normalize(glm::cross(unit, helper));
}

}  // namespace

Shape::Shape(Kind kind, glm::vec3 center, glm::mat3 axes, glm::vec3 halfExtents, glm::vec3 a,
             glm::vec3 b, float radius)
    : _kind(kind),
      _center(center),
      _axes(axes),
      _halfExtents(halfExtents),
      _a(a),
      _b(b),
      _radius(radius) {}

Shape Shape::Box(glm::vec3 center, glm::quat rotation, glm::vec3 halfExtents) {
    // The queries use the transpose of the axes as their inverse, which holds only for orthonormal
    // columns; hence the normalize.
    return Shape(Kind::Box, center, glm::mat3_cast(glm::normalize(rotation)),
                 glm::max(halfExtents, glm::vec3(0.0f)), center, center, 0.0f);
}

Shape Shape::Sphere(glm::vec3 center, float radius) {
    return Shape(Kind::Sphere, center, glm::mat3(1.0f), glm::vec3(0.0f), center, center,
                 std::max(radius, 0.0f));
}

Shape Shape::Capsule(glm::vec3 a, glm::vec3 b, float radius) {
    return Shape(Kind::Capsule, 0.5f * (a + b), glm::mat3(1.0f), glm::vec3(0.0f), a, b,
                 std::max(radius, 0.0f));
}

Aabb Shape::Bounds() const {
    if (_kind == Kind::Box) {
        glm::vec3 reach(0.0f);
        for (int i = 0; i < 3; ++i) {
            // Sums how far the rotated half edges reach along the world axes: half extents of 1
            // turned 45 degrees about Y reach 0.71 + 0.71 = 1.41 along X.
            reach += glm::abs(_axes[i]) * _halfExtents[i];
        }
        return {_center - reach, _center + reach};
    }
    return {glm::min(_a, _b) - glm::vec3(_radius), glm::max(_a, _b) + glm::vec3(_radius)};
}

bool Shape::Overlaps(const Shape& other) const {
    const bool box = _kind == Kind::Box;
    const bool otherBox = other._kind == Kind::Box;
    if (box && otherBox) {
        return BoxOverlapsBox(other);
    }
    if (box) {
        return BoxDistanceSquared(other._a, other._b) <= other._radius * other._radius;
    }
    if (otherBox) {
        return other.BoxDistanceSquared(_a, _b) <= _radius * _radius;
    }
    // A sphere's segment has equal ends, so this one call covers spheres and capsules in any
    // combination.
    const ClosestPair pair = ClosestSegmentSegment(_a, _b, other._a, other._b);
    const glm::vec3 off = pair.onFirst - pair.onSecond;
    const float reach = _radius + other._radius;
    return glm::dot(off, off) <= reach * reach;
}

Shape::Contact Shape::ContactWithCapsule(glm::vec3 a, glm::vec3 b, float radius) const {
    return _kind == Kind::Box ? BoxContact(a, b, radius) : RoundContact(a, b, radius);
}

bool Shape::BoxOverlapsBox(const Shape& other) const {
    // Separating axes: the 3 + 3 face normals and the 9 edge cross products. The small
    // bias keeps near-parallel edges (whose cross product is almost zero) from claiming a
    // separation that is only rounding.
    constexpr float kBias = 1e-6f;
    const glm::vec3& ea = _halfExtents;
    const glm::vec3& eb = other._halfExtents;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(_axes[i], other._axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kBias;
        }
    }
    const glm::vec3 offset = other._center - _center;
    const glm::vec3 t(glm::dot(offset, _axes[0]), glm::dot(offset, _axes[1]),
                      glm::dot(offset, _axes[2]));

    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // Separated when the centres lie further apart on this axis than both boxes reach
        // together. The comparison is strict so that touching boxes still overlap.
        if (std::abs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(distance) > ra + eb[j]) {
            return false;
        }
    }
    // The axis is the cross product of this box's axis i and the other's axis j, so those two
    // edges have no reach along it and drop out of ra and rb. It needs no normalising: distance
    // and reaches all scale by its length.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(distance) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

float Shape::BoxDistanceSquared(glm::vec3 p, glm::vec3 q) const {
    const glm::mat3 toBox = glm::transpose(_axes);
    const glm::vec3 a = toBox * (p - _center);
    const glm::vec3 d = toBox * (q - p);
    return ClosestSegmentBox(a, d, _halfExtents).distanceSquared;
}

Shape::Contact Shape::BoxContact(glm::vec3 a, glm::vec3 b, float radius) const {
    const glm::mat3 toBox = glm::transpose(_axes);
    const glm::vec3 la = toBox * (a - _center);
    const glm::vec3 lb = toBox * (b - _center);
    const SegmentBoxClosest closest = ClosestSegmentBox(la, lb - la, _halfExtents);
    const float distance = std::sqrt(closest.distanceSquared);
    if (distance > kDeep) {
        const glm::vec3 onSegment = la + (lb - la) * closest.t;
        const glm::vec3 normal = _axes * ((onSegment - closest.onBox) / distance);
        glm::vec3 surface = normal;
        // Lower than any unit vector's y, so the first touched face replaces normal even if it
        // points down. On the top rim of an upright box the side face has y = 0 and the top y = 1,
        // so the top wins.
        float highest = -2.0f;
        for (int i = 0; i < 3; ++i) {
            const float onFace = _halfExtents[i] - kDeep;
            for (const float sign : {1.0f, -1.0f}) {
                const glm::vec3 face = _axes[i] * sign;
                if (sign * closest.onBox[i] >= onFace && face.y > highest) {
                    highest = face.y;
                    surface = face;
                }
            }
        }
        return {normal, surface, _center + _axes * closest.onBox, distance - radius};
    }
    // The segment runs through the box: push out through the face that needs the shortest
    // move to clear the whole capsule.
    int bestAxis = 0;
    float bestSign = 1.0f;
    float bestPush = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // The move along this axis, out of either side, that brings even the deepest end a full
        // radius clear of the face. With half extent 1, radius 0.5 and ends at 0.8 and 2, the
        // positive side takes 1.5 - 0.8 = 0.7 and the negative side 2 + 1.5 = 3.5.
        const float outPositive = _halfExtents[i] + radius - std::min(la[i], lb[i]);
        const float outNegative = std::max(la[i], lb[i]) + _halfExtents[i] + radius;
        for (const auto& [push, sign] :
             {std::pair{outPositive, 1.0f}, std::pair{outNegative, -1.0f}}) {
            // The first candidate is taken unconditionally, because bestPush starts at 0 and no
            // push would be smaller.
            if ((i == 0 && sign > 0.0f) || push < bestPush) {
                bestAxis = i;
                bestSign = sign;
                bestPush = push;
            }
        }
    }
    const glm::vec3 normal = _axes[bestAxis] * bestSign;
    glm::vec3 onFace = glm::clamp(0.5f * (la + lb), -_halfExtents, _halfExtents);
    onFace[bestAxis] = bestSign * _halfExtents[bestAxis];
    return {normal, normal, _center + _axes * onFace, -bestPush};
}

Shape::Contact Shape::RoundContact(glm::vec3 a, glm::vec3 b, float radius) const {
    // The given capsule goes first so that off, and with it normal, points from this shape toward
    // it.
    const ClosestPair pair = ClosestSegmentSegment(a, b, _a, _b);
    const glm::vec3 off = pair.onFirst - pair.onSecond;
    const float distance = glm::length(off);
    const float reach = radius + _radius;
    glm::vec3 normal;
    float gap;
    if (distance > kDeep) {
        normal = off / distance;
        gap = distance - reach;
    } else {
        // The cores cross: any direction across both frees the capsule after the full reach.
        glm::vec3 across = glm::cross(b - a, _b - _a);
        // Parallel cores and point cores have no usable cross product. A perpendicular to
        // whichever core has a length serves instead; for two points AnyPerpendicular answers up.
        if (glm::length(across) <= kParallel) {
            across = AnyPerpendicular(glm::length(b - a) > kParallel ? b - a : _b - _a);
        }
        normal = glm::normalize(across);
        gap = -reach;
    }
    return {normal, normal, pair.onSecond + normal * _radius, gap};
}

}  // namespace engine
