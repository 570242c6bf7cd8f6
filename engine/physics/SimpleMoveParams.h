#pragma once

#include <glm/vec3.hpp>

namespace engine {

// One call's worth of steering for CharacterMover::SimpleMove. Speeds in metres per
// second, rates per second, all >= 0. The game walks with maxSpeed 5, acceleration 20,
// deceleration 20 and friction 8 on the ground, and 0, 0 and 0.5 in the air.
struct SimpleMoveParams {
    glm::vec3 desiredVelocity{0.0f};  // m/s, world space; only x and z count if horizontalOnly
    float maxSpeed = 0.0f;            // m/s, the velocity never exceeds it
    float acceleration = 0.0f;        // m/s², speeding up toward the desired velocity
    float deceleration = 0.0f;        // m/s², slowing down when the desired speed is lower
    float friction = 0.0f;            // 1/s, damps the velocity off the desired direction
    float brakingFriction = 0.0f;     // 1/s, slowing in proportion to speed, with deceleration
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s², added while not grounded
    // Steer only the ground plane (vertical velocity is gravity's alone); false steers the
    // full velocity toward the full desired velocity.
    bool horizontalOnly = true;
    float timeStep = 0.0f;  // seconds, >= 0; 0 takes Time::deltaTime of the phase it runs in
    // A grounded mover does not walk off an edge it would fall from (no ground within
    // stepOffset below where the move would take it): it stays where it stood, as at a
    // wall, and its ground speed goes. Steps down no higher than stepOffset are walked.
    // For people steered by a planner that does not see the floor's edges.
    bool stopAtLedges = false;

    bool operator==(const SimpleMoveParams& other) const = default;
};

}  // namespace engine
