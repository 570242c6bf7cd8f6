#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"
#include "engine/physics/Shape.h"

namespace engine {

class Collider;

// What the physics world knows of one member collider, as of its latest refresh.
struct PhysicsBody {
    Collider* collider = nullptr;
    std::uint32_t id = 0;  // registration number, >= 1, increasing, never reused
    Shape shape = Shape::Sphere(glm::vec3(0.0f), 0.0f);
    Aabb bounds;
    bool isTrigger = false;
    bool hasMover = false;  // its object carries a CharacterMover
    bool isMoving = false;  // hasMover or the collider is kinematic
    // What shape was made from, so that an unchanged collider is not worked out again.
    bool shapeRead = false;
    std::uint64_t poseStamp = 0;  // the transform's WorldPoseStamp
    std::array<float, 6> shapeSettings{};
};

}  // namespace engine
