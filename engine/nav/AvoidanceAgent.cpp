/*
 * Plans one agent's step towards its target while steering round its neighbours. SetTarget stores
 * the goal and speeds, CalculateMovementDelta turns them into a displacement for the caller to
 * apply, and Avoid asks the Detour sampler for a velocity when neighbours are near. In the other
 * direction, SampleMotion measures how the agent really moved and Snapshot packs that, with the
 * planned velocity, into a Neighbour entry. The two sides meet in _motion, so the order of
 * planning, sampling and snapshot matters.
 */
#include "engine/nav/AvoidanceAgent.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

#include "engine/object/Scene.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {

// Closer to the target than this counts as there.
constexpr float kArrivedDistance = 0.00001f;

// Detour samples in the XZ plane of its 3D vectors.
glm::vec3 ToDetour(glm::vec2 v) {
    return {v.x, 0.0f, v.y};
}

}  // namespace

void AvoidanceAgent::SetTarget(glm::vec3 target, float desiredSpeed, float maxSpeed) {
    _motion->target = target;
    _motion->hasTarget = true;
    _motion->maxSpeed = std::max(maxSpeed, 0.0f);
    // Uses the maxSpeed stored just above, already raised to at least 0, because std::clamp needs
    // its lower bound not to exceed the upper.
    _motion->desiredSpeed = std::clamp(desiredSpeed, 0.0f, _motion->maxSpeed);
}

glm::vec3 AvoidanceAgent::CalculateMovementDelta(float deltaTime) {
    // Written as a negation so that a NaN deltaTime is turned away too.
    if (!(deltaTime > 0.0f)) {
        return glm::vec3(0.0f);
    }
    const glm::vec2 position = To2D(GetTransform().GetPosition());
    const glm::vec2 target = _motion->hasTarget ? To2D(_motion->target) : position;
    const glm::vec2 toTarget = target - position;
    const float distance = glm::length(toTarget);

    // The desired velocity reaches the target within the frame at the most.
    glm::vec2 desired(0.0f);
    if (distance > kArrivedDistance) {
        // With 0.01 left to go, a deltaTime of 0.02 and a desired speed of 3, the speed drops to
        // 0.5 and the step ends on the target.
        const float speed = std::min(_motion->desiredSpeed, distance / deltaTime);
        desired = toTarget / distance * speed;
    }
    _motion->desiredVelocity = desired;

    glm::vec2 velocity = desired;
    if (IsActiveAndEnabled() && glm::length(desired) > 0.0f) {
        velocity = Avoid(position, desired, std::max(_motion->maxSpeed, glm::length(desired)));
    }
    glm::vec2 step = velocity * deltaTime;
    const float length = glm::length(step);
    // The sampler may pick a faster velocity than the desired one, so the step is trimmed to the
    // remaining distance. At distance 0 the step is 0 as well, and the division is not reached.
    if (length > distance) {
        step *= distance / length;
    }
    return To3D(step, 0.0f);
}

glm::vec2 AvoidanceAgent::Avoid(glm::vec2 position, glm::vec2 desiredVelocity, float maxSpeed) {
    AvoidanceSimulation* simulation = *_simulation;
    if (simulation == nullptr || maxNeighbours <= 0) {
        return desiredVelocity;
    }
    const std::span<AvoidanceSimulation::Neighbour> near = simulation->GetNeighbourScratch().first(
        static_cast<std::size_t>(std::min(maxNeighbours, AvoidanceSimulation::kMaxNeighbours)));
    const int count = simulation->FindNeighbours(*this, position, neighbourDistance, near);
    if (count == 0) {
        return desiredVelocity;
    }
    dtObstacleAvoidanceQuery& sampler = simulation->GetSampler();
    // The sampler belongs to the simulation, so circles left from an earlier query must be cleared
    // before this agent's neighbours are added.
    sampler.reset();
    for (int i = 0; i < count; ++i) {
        const AvoidanceSimulation::Neighbour& other = near[static_cast<std::size_t>(i)];
        const glm::vec3 p = ToDetour(other.position);
        const glm::vec3 v = ToDetour(other.velocity);
        const glm::vec3 dv = ToDetour(other.desiredVelocity);
        sampler.addCircle(&p.x, other.radius, &v.x, &dv.x);
    }
    const glm::vec3 p = ToDetour(position);
    const glm::vec3 current = ToDetour(_motion->velocity);
    const glm::vec3 desired = ToDetour(desiredVelocity);
    glm::vec3 chosen(0.0f);
    // Detour reads each vector as three consecutive floats, hence the pointers to x.
    sampler.sampleVelocityAdaptive(&p.x, radius, maxSpeed, &current.x, &desired.x, &chosen.x,
                                   &simulation->GetSamplerParams());
    return {chosen.x, chosen.z};
}

void AvoidanceAgent::OnEnable() {
    _simulation = &GetScene().GetModule<AvoidanceSimulation>();
    (*_simulation)->Register(*this);
    // Whatever happened while disabled (a teleport, a long stand) is not a velocity.
    _motion->sampled = false;
    // Clearing sampled as well makes the next SampleMotion only record a position, without
    // measuring across the gap.
    _motion->velocity = glm::vec2(0.0f);
}

void AvoidanceAgent::OnDisable() {
    if (*_simulation != nullptr) {
        (*_simulation)->Unregister(*this);
        // From here on Avoid finds no simulation and returns the desired velocity unchanged.
        _simulation = nullptr;
    }
}

void AvoidanceAgent::SampleMotion(double time) {
    Motion& motion = *_motion;
    const glm::vec2 position = To2D(GetTransform().GetPosition());
    // A second call at the same time keeps the measured velocity, which also avoids dividing by
    // zero.
    if (motion.sampled && time > motion.sampledTime) {
        glm::vec2 velocity =
            (position - motion.sampledPosition) / static_cast<float>(time - motion.sampledTime);
        // A teleport is not a walk: the measure never exceeds the speed the agent may go.
        const float speed = glm::length(velocity);
        // A maxSpeed of 0 leaves the measure uncapped. With a cap of 2, a move of 0.5 in 0.1
        // seconds measures 5 and is scaled by 0.4.
        if (motion.maxSpeed > 0.0f && speed > motion.maxSpeed) {
            velocity *= motion.maxSpeed / speed;
        }
        motion.velocity = velocity;
    } else if (!motion.sampled) {
        motion.velocity = glm::vec2(0.0f);
    }
    motion.sampledPosition = position;
    motion.sampledTime = time;
    motion.sampled = true;
}

// Reading the entry also uses up the planned velocity: a second call before the next
// CalculateMovementDelta reports zero.
AvoidanceSimulation::Neighbour AvoidanceAgent::Snapshot() {
    AvoidanceSimulation::Neighbour entry;
    entry.agent = this;
    entry.plane = movementPlane;
    entry.position = _motion->sampledPosition;
    entry.velocity = _motion->velocity;
    entry.desiredVelocity = _motion->desiredVelocity;
    entry.radius = std::max(radius, 0.0f);
    // An agent that plans nothing in a frame stands: it asks for no velocity.
    _motion->desiredVelocity = glm::vec2(0.0f);
    return entry;
}

}  // namespace engine
