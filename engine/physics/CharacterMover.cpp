#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <span>

#include "engine/core/Assert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/CapsuleSlider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kMinRadius = 1e-3f;    // metres
constexpr float kMinProbe = 1e-3f;     // metres: even a zero probe notices ground it touches
constexpr float kQueryMargin = 0.05f;  // metres of slack around the obstacles gathered
constexpr float kRisingSpeed = 1e-4f;  // m/s; faster upward and the ground lets go
constexpr float kStepGain = 1e-4f;     // metres a step must gain over sliding to be taken
constexpr float kStill = 1e-6f;        // m/s
// Metres: ground touched no farther than this from under the middle is stood on squarely;
// and the radius of the probe that feels for ground under the middle at an edge.
constexpr float kSquareContact = 0.02f;
constexpr float kLedgeProbeRadius = 0.02f;

// Velocity model, in metres and seconds. Let v be the steered velocity (its ground part
// when horizontalOnly, all of it otherwise), d the desired velocity, s = min(|d|, maxSpeed)
// the desired speed and dt the time step.
//
//   s > 0, with u = d / |d|: v splits into its forward part f = max(v·u, 0) along u and
//   the rest r = v - f·u (sideways or backwards).
//     r <- r · exp(-friction · dt)            the old heading fades: turns are quick, not
//                                             instant (about 1 / friction seconds)
//     f <- min(f + acceleration · dt, s)      when f < s: speeding up
//     f <- Brake(f) down to s                 when f > s: slowing down
//   s = 0: the speed |v| <- Brake(|v|) down to 0, keeping the direction.
//   Brake solves dv/dt = -(deceleration + brakingFriction · v) exactly over dt, so the result
//   does not depend on how time is cut into steps; from 5 m/s at 20 m/s² and 8/s it stops
//   in ln(3) / 8 = 0.137 s.
//   Last, |v| <- min(|v|, maxSpeed).
//
// From rest the speed reaches s after s / acceleration seconds (0.25 s for the game's 5 m/s
// at 20 m/s²). With acceleration and deceleration 0, as the game passes while airborne,
// nothing adds speed: the velocity only decays by friction and braking friction.
// Vertically, gravity · dt is added each call while airborne; on the ground the downward
// speed is zero and the mover snaps to the floor instead.
float Brake(float speed, float target, float deceleration, float brakingFriction, float dt) {
    float braked;
    if (brakingFriction > 0.0f) {
        const float terminal = deceleration / brakingFriction;
        braked = (speed + terminal) * std::exp(-brakingFriction * dt) - terminal;
    } else {
        braked = speed - deceleration * dt;
    }
    return std::max(braked, target);
}

glm::vec3 Steer(glm::vec3 velocity, glm::vec3 desired, const SimpleMoveParams& params, float dt) {
    const float desiredLength = glm::length(desired);
    const float target = std::min(desiredLength, params.maxSpeed);
    if (target > kStill) {
        const glm::vec3 heading = desired / desiredLength;
        float forward = std::max(glm::dot(velocity, heading), 0.0f);
        const glm::vec3 rest = (velocity - heading * forward) * std::exp(-params.friction * dt);
        if (forward < target) {
            forward = std::min(forward + params.acceleration * dt, target);
        } else {
            forward = Brake(forward, target, params.deceleration, params.brakingFriction, dt);
        }
        velocity = heading * forward + rest;
    } else {
        const float speed = glm::length(velocity);
        if (speed > kStill) {
            velocity *= Brake(speed, 0.0f, params.deceleration, params.brakingFriction, dt) / speed;
        }
    }
    const float speed = glm::length(velocity);
    if (speed > params.maxSpeed) {
        velocity *= params.maxSpeed / speed;
    }
    return velocity;
}

float PlanarLength(glm::vec3 v) {
    return glm::length(glm::vec2(v.x, v.z));
}

// Walking into something too steep: try going up by the step offset, across, and back
// down onto walkable ground. Taken only if that gets further than sliding did.
void TryStepUp(const CapsuleSlider& slider, glm::vec3 from, glm::vec3 motion, float stepOffset,
               float probe, glm::vec3 steered, glm::vec3& position, glm::vec3& velocity) {
    const float feet = slider.FeetHeight(from);
    glm::vec3 raised = from;
    raised.y += stepOffset * slider.Sweep(raised, {0.0f, stepOffset, 0.0f}).fraction;
    glm::vec3 stepVelocity = steered;
    slider.Move(raised, {motion.x, 0.0f, motion.z}, true, stepVelocity);
    const float drop = raised.y - from.y + probe;
    const CapsuleSlider::Hit down = slider.Sweep(raised, {0.0f, -drop, 0.0f});
    // Standing on it must be a step up from where the walk began, not a hop onto a rim.
    if (!slider.IsGround(down, feet, stepOffset)) {
        return;
    }
    raised.y -= drop * down.fraction;
    if (PlanarLength(raised - from) > PlanarLength(position - from) + kStepGain) {
        position = raised;
        velocity = stepVelocity;
    }
}

// Whether walkable ground lies within `depth` metres right below the position (the middle
// of the feet), felt for with a thin probe instead of the whole body.
bool HasGroundUnderMiddle(std::span<const PhysicsBody* const> obstacles, float groundNormalY,
                          glm::vec3 position, float depth, float stepOffset) {
    const CapsuleSlider probe({kLedgeProbeRadius, 0.0f, {0.0f, kLedgeProbeRadius, 0.0f}}, 0.0f,
                              groundNormalY, obstacles);
    // From a step up, so that ground the feet touch now is met on the way down.
    const glm::vec3 raised = position + glm::vec3(0.0f, stepOffset, 0.0f);
    const CapsuleSlider::Hit below = probe.Sweep(raised, {0.0f, -(stepOffset + depth), 0.0f});
    return probe.IsGround(below, position.y, stepOffset);
}

}  // namespace

void CharacterMover::SimpleMove(const SimpleMoveParams& params) {
    ENGINE_ASSERT(params.maxSpeed >= 0.0f && params.acceleration >= 0.0f &&
                      params.deceleration >= 0.0f && params.friction >= 0.0f &&
                      params.brakingFriction >= 0.0f && params.timeStep >= 0.0f,
                  "SimpleMove takes the max speed, acceleration, deceleration, frictions and "
                  "time step as numbers >= 0");
    if (!IsActiveAndEnabled()) {
        return;
    }
    const float dt = params.timeStep > 0.0f ? params.timeStep : GetScene().GetTime().deltaTime;
    if (dt <= 0.0f) {
        return;
    }
    if (*_world == nullptr) {
        _world = &GetScene().GetModule<PhysicsWorld>();
    }
    const Transform& self = GetTransform();
    const Transform* parent = self.GetParent();
    const CallKey key{params,
                      dt,
                      Settings(),
                      self.GetLocalPosition(),
                      *_velocity,
                      *_grounded,
                      parent != nullptr ? parent->WorldPoseStamp() : 0};
    Rest& rest = *_rest;
    PhysicsWorld& world = **_world;
    const std::uint64_t staticVersion = world.StaticSetVersion();
    if (rest.valid && rest.staticVersion == staticVersion && rest.key == key) {
        return;  // a fixed point, and nothing it stood among has changed
    }

    // Steering.
    const bool wasGrounded = *_grounded;
    glm::vec3 velocity = *_velocity;
    if (params.horizontalOnly) {
        const glm::vec3 ground =
            Steer({velocity.x, 0.0f, velocity.z},
                  {params.desiredVelocity.x, 0.0f, params.desiredVelocity.z}, params, dt);
        velocity = {ground.x, velocity.y, ground.z};
    } else {
        velocity = Steer(velocity, params.desiredVelocity, params, dt);
    }
    if (wasGrounded) {
        velocity.y = std::max(velocity.y, 0.0f);
    } else {
        velocity += params.gravity * dt;
    }

    // The capsule and what it may meet on the way.
    const float capsuleRadius = std::max(radius, kMinRadius);
    const CapsuleSlider::Capsule capsule{capsuleRadius,
                                         std::max(0.5f * height - capsuleRadius, 0.0f), center};
    const float skin = std::max(skinWidth, 0.0f);
    const float step = std::max(stepOffset, 0.0f);
    const float probe = std::max(groundProbeDistance, kMinProbe);
    const float groundNormalY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));

    const glm::vec3 start = GetTransform().GetPosition();
    const glm::vec3 motion = velocity * dt;
    const glm::vec3 middle = start + capsule.offset;
    const glm::vec3 extent(capsule.radius, capsule.halfSegment + capsule.radius, capsule.radius);
    const Aabb reach = Aabb{middle - extent, middle + extent}.Expanded(glm::length(motion) + step +
                                                                       probe + skin + kQueryMargin);
    std::vector<const PhysicsBody*>& obstacles = *_obstacles;
    world.QueryStatics(reach, obstacles);
    // What it carries (a pet in its arms, a tray) must not block the one carrying it.
    std::erase_if(obstacles, [&self](const PhysicsBody* body) {
        const Transform& transform = body->collider->GetTransform();
        return body->isTrigger || &transform == &self || transform.IsChildOf(self);
    });
    std::vector<ObstacleKey>& obstacleKeys = *_obstacleKeys;
    KeyObstacles(obstacleKeys);
    if (rest.valid && rest.key == key && rest.obstacles == obstacleKeys) {
        // The very inputs of a call that changed nothing: this one would not either. The
        // static set changed elsewhere, not here.
        rest.staticVersion = staticVersion;
        return;
    }
    const CapsuleSlider slider(capsule, skin, groundNormalY, obstacles);

    // Something may have moved into the capsule since the last call: get out first.
    glm::vec3 position = start;
    const bool clearAtStart = slider.Depenetrate(position);
    const glm::vec3 clear = position;

    const glm::vec3 steered = velocity;
    const CapsuleSlider::Slide slide = slider.Move(position, motion, wasGrounded, velocity);
    if (wasGrounded && slide.blockedByWall && step > 0.0f) {
        TryStepUp(slider, clear, motion, step, probe, steered, position, velocity);
    }

    // Ground: snap down onto walkable ground within the probe, unless moving up.
    bool grounded = false;
    bool standsSquarely = false;
    if (velocity.y <= kRisingSpeed) {
        const CapsuleSlider::Hit ground = slider.Sweep(position, {0.0f, -probe, 0.0f});
        if (slider.IsGround(ground, slider.FeetHeight(position), step)) {
            position.y -= probe * ground.fraction;
            grounded = true;
            velocity.y = 0.0f;
            standsSquarely = PlanarLength(ground.point - position) <= kSquareContact;
        }
    }
    // The capsule's round end holds on to an edge until its middle is a radius past it and
    // then rolls off: a body kept from falling must keep its middle over the ground.
    if (params.stopAtLedges && wasGrounded && !standsSquarely &&
        !HasGroundUnderMiddle(obstacles, groundNormalY, position, step + probe, step)) {
        position = clear;
        velocity = {0.0f, 0.0f, 0.0f};
        grounded = true;
    }

    // Sliding stops short of everything it meets, so this only catches what the sweeps
    // could not: then the call ends where it was clear rather than inside something.
    if (slider.Overlaps(position) && !slider.Depenetrate(position) && clearAtStart) {
        position = clear;
    }

    *_velocity = velocity;
    *_grounded = grounded;
    GetTransform().SetPosition(position);
    rest.valid = GetTransform().GetLocalPosition() == key.localPosition &&
                 velocity == key.velocity && grounded == key.grounded;
    if (rest.valid) {
        rest.key = key;
        rest.obstacles.swap(obstacleKeys);
        rest.staticVersion = staticVersion;
    }
}

std::array<float, 9> CharacterMover::Settings() const {
    return {radius,    height,     center.x,   center.y,           center.z,
            skinWidth, stepOffset, slopeLimit, groundProbeDistance};
}

void CharacterMover::KeyObstacles(std::vector<ObstacleKey>& out) const {
    out.clear();
    for (const PhysicsBody* body : *_obstacles) {
        out.push_back({body->id, body->poseStamp, body->shapeSettings});
    }
}

void CharacterMover::OnEnable() {
    _world = &GetScene().GetModule<PhysicsWorld>();
    (*_world)->RefreshMovers(GetGameObject());
}

void CharacterMover::OnDestroy() {
    // Destroyed components no longer count as on the object, so its colliders turn static.
    if (*_world != nullptr) {
        (*_world)->RefreshMovers(GetGameObject());
    }
}

}  // namespace engine
