/*
 * Lays out boxes in a grid on a floor and draws random ground points clear of them by rejection.
 * The drawing knows the boxes only through the rectangles the layout returns, not through the
 * scene.
 */
#include "BenchFloor.h"

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace bench {
namespace {

// Metres random points keep from the floor's edge and from obstacles.
constexpr float kPointMargin = 0.6f;

}  // namespace

std::vector<Obstacle> BuildClinicFloor(engine::Scene& scene) {
    engine::GameObject& floor = scene.CreateObject("floor");
    // Half the 1 m thickness down, so the top face lies at y = 0.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().size = {2.0f * kFloorHalfSize, 1.0f,
                                                      2.0f * kFloorHalfSize};
    std::vector<Obstacle> obstacles;
    for (int i = 0; i < 30; ++i) {
        // Six columns by five rows: i = 8 is column 2, row 1, at x = -3, z = -8.
        const float x = -15.0f + static_cast<float>(i % 6) * 6.0f;
        const float z = -15.0f + static_cast<float>(i / 6) * 7.0f;
        const glm::vec3 half{1.0f + static_cast<float>(i % 3) * 0.5f, 0.75f, 0.8f};
        engine::GameObject& box = scene.CreateObject("obstacle");
        box.GetTransform().SetPosition({x, half.y, z});
        box.AddComponent<engine::BoxCollider>().size = 2.0f * half;
        obstacles.push_back({{x - half.x, z - half.z}, {x + half.x, z + half.z}});
    }
    return obstacles;
}

glm::vec3 RandomFreePoint(engine::Random& random, const std::vector<Obstacle>& obstacles) {
    const float reach = kFloorHalfSize - kPointMargin;
    // Redraws until a point is clear, so the obstacles must leave some of the square free.
    for (;;) {
        const glm::vec2 point{random.Range(-reach, reach), random.Range(-reach, reach)};
        bool free = true;
        for (const Obstacle& obstacle : obstacles) {
            // point.y holds z. The first box spans x from -16 to -14, so x between -16.6 and -13.4
            // is too close if z is too.
            if (point.x > obstacle.lower.x - kPointMargin &&
                point.x < obstacle.upper.x + kPointMargin &&
                point.y > obstacle.lower.y - kPointMargin &&
                point.y < obstacle.upper.y + kPointMargin) {
                free = false;
                break;
            }
        }
        if (free) {
            return {point.x, 0.0f, point.y};
        }
    }
}

}  // namespace bench
