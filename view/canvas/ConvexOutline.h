#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace frontend {

// How far (window pixels) a dropped corner may stand off the edge that replaces it: well
// under the pixel-wide soft edge the painter draws, so the outline looks the same.
inline constexpr float kOutlineTolerancePixels = 0.2f;

// The corners of a closed convex outline that its shape needs on screen: corners nearer
// than `tolerance` pixels to the edge between their kept neighbours are dropped, and so are
// repeated corners. Outlines made at a fixed count of corners per rounded corner (icons
// scaled down, small boxes) come out with a handful where they had dozens, which is what
// the painter's triangles and their soft edges cost. Order and the first corner are kept;
// an outline that would fall under three corners is returned as it came.
std::vector<glm::vec2> SimplifyConvexOutline(std::vector<glm::vec2> points,
                                             float tolerance = kOutlineTolerancePixels);

}  // namespace frontend
