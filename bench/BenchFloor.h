#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Random;
class Scene;
}  // namespace engine

namespace bench {

// The clinic-sized test floor the crowd benchmarks walk on: 40 x 40 m with 30 boxes, laid
// out as in NavBench.
constexpr float kFloorHalfSize = 20.0f;  // metres

// An obstacle's ground rectangle, lower and upper corner on x, z.
struct Obstacle {
    glm::vec2 lower;
    glm::vec2 upper;
};

// Puts the floor and its obstacles into the scene as static colliders.
std::vector<Obstacle> BuildClinicFloor(engine::Scene& scene);

// A random point on the floor clear of every obstacle (with a margin beyond the mesh's own
// clearance, so the point is on the mesh and can be reached), on the ground (y = 0).
glm::vec3 RandomFreePoint(engine::Random& random, const std::vector<Obstacle>& obstacles);

}  // namespace bench
