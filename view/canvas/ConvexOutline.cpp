#include "view/canvas/ConvexOutline.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <utility>

namespace frontend {

namespace {

// Corners closer than this (pixels) are one corner.
constexpr float kSameCornerPixels = 1e-3f;

float DistanceToSegment(glm::vec2 point, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 edge = to - from;
    const float length2 = glm::dot(edge, edge);
    const float along =
        length2 > 0.0f ? std::clamp(glm::dot(point - from, edge) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, from + along * edge);
}

std::vector<glm::vec2> WithoutRepeats(const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> distinct;
    distinct.reserve(points.size());
    for (glm::vec2 point : points) {
        if (distinct.empty() || glm::distance(distinct.back(), point) > kSameCornerPixels) {
            distinct.push_back(point);
        }
    }
    while (distinct.size() > 1 &&
           glm::distance(distinct.back(), distinct.front()) <= kSameCornerPixels) {
        distinct.pop_back();
    }
    return distinct;
}

// Whether every corner strictly between `from` and `to` (indices into a closed outline,
// to may be points.size() for the first corner again) lies within tolerance of the edge.
bool Skippable(const std::vector<glm::vec2>& points, std::size_t from, std::size_t to,
               float tolerance) {
    const glm::vec2 start = points[from];
    const glm::vec2 end = points[to % points.size()];
    for (std::size_t i = from + 1; i < to; ++i) {
        if (DistanceToSegment(points[i], start, end) > tolerance) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<glm::vec2> SimplifyConvexOutline(std::vector<glm::vec2> points, float tolerance) {
    if (points.size() <= 3) {
        return points;
    }
    const std::vector<glm::vec2> distinct = WithoutRepeats(points);
    if (distinct.size() < 3) {
        return points;
    }
    std::vector<glm::vec2> kept{distinct.front()};
    std::size_t anchor = 0;
    for (std::size_t next = 1; next < distinct.size(); ++next) {
        // The corner `next` stays when the edge from the last kept corner to the one after
        // it would pass too far from a corner it skips.
        if (!Skippable(distinct, anchor, next + 1, tolerance)) {
            kept.push_back(distinct[next]);
            anchor = next;
        }
    }
    if (kept.size() < 3) {
        return points;
    }
    return kept;
}

}  // namespace frontend
