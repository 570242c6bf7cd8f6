#pragma once

#include <glm/vec2.hpp>
#include <span>

namespace engine {

// Picks the direction a person walks in among its neighbours, after optimal reciprocal
// collision avoidance: each neighbour rules out, as one half-plane of velocities, whatever
// would bring the two bodies into contact within the time horizon, each of the pair taking
// its share of the dodge. A person walks at the speed its path gives, so what is solved is
// the direction alone: on the circle of that speed, the allowed direction nearest the
// preferred one. Every half-plane allows one arc of the circle, so the answer is the
// preferred direction itself or the end of an arc; when no direction is allowed by all (a
// person hemmed in), it is the one whose worst breach is the smallest.
//
// Cost: about (2 k)² dot products for k neighbours, no sampling and no allocation; the
// answer depends only on the inputs and their order, never on addresses or timing.
class VelocityPlanner {
public:
    // A body as the planner sees it, in the movement plane.
    struct Body {
        glm::vec2 position{0.0f};  // metres
        glm::vec2 velocity{0.0f};  // metres per second
        float radius = 0.0f;       // metres, >= 0
    };

    // Velocities v allowed by one neighbour: dot(v - point, normal) >= 0.
    struct HalfPlane {
        glm::vec2 point{0.0f};   // metres per second
        glm::vec2 normal{0.0f};  // unit length, towards the allowed side
    };

    // The half-plane the neighbour leaves `self`, whose velocity is the one it means to walk
    // at. timeHorizon: seconds, > 0, how far ahead contact is foreseen; share: 0..1 of the
    // dodge `self` takes (0.5 when the other avoids as well, 1 when it holds its course);
    // partingSpeed: metres per second, >= 0, how fast two bodies that already overlap must
    // draw apart (together).
    static HalfPlane Constraint(const Body& self, const Body& other, float timeHorizon, float share,
                                float partingSpeed);

    // The direction (unit length) nearest preferredDirection (unit length) in which a
    // velocity of the given speed (metres per second, > 0) is allowed by every half-plane;
    // when none is, the one whose worst breach is the smallest. Among directions about as
    // near, those to the right of the preferred one and those nearer currentDirection (the
    // way the person goes now, unit length, or zero when it stands) come first.
    static glm::vec2 SolveDirection(std::span<const HalfPlane> planes, float speed,
                                    glm::vec2 preferredDirection, glm::vec2 currentDirection);
};

}  // namespace engine
