#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where the line through p1 and p2 leaves the circle, as the factor t of the point
// p1 + (p2 - p1) * t: the larger of the two intersection factors. Path steering uses it to
// find the point one look-ahead radius along the current segment.
// - When the line misses the circle, the factor of the point on the line nearest to the
//   centre, so steering still aims at the closest place on the segment's line.
// - When p1 and p2 (almost) coincide there is no line to speak of, and the answer is 1
//   (the segment's end).
// The factor is not clamped: it is below 0 or above 1 when the exit lies outside p1-p2.
float LineCircleIntersectionFactor(glm::vec2 circleCenter, glm::vec2 p1, glm::vec2 p2,
                                   float radius);

}  // namespace engine
