#include "engine/nav/AvoidanceAgent.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <span>

#include "engine/nav/VelocityPlanner.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {

// Closer to the target than this counts as there.
constexpr float kArrivedDistance = 0.00001f;

// A neighbour that plans no walk holds its place: the whole dodge, and the whole gap, are
// ours. One that walks avoids as well and takes half of each.
constexpr float kOwnShareAgainstStanding = 1.0f;
constexpr float kOwnShareAgainstWalking = 0.5f;
// Metres per second: slower, a person has no heading to keep to.
constexpr float kNoHeadingSpeed = 0.1f;
// Metres per second at which two overlapping bodies draw apart.
constexpr float kPartingSpeed = 1.0f;

glm::vec2 CurrentDirection(glm::vec2 velocity) {
    const float speed = glm::length(velocity);
    return speed > kNoHeadingSpeed ? velocity / speed : glm::vec2(0.0f);
}

float OwnShare(const AvoidanceSimulation::Neighbour& other) {
    return other.desiredVelocity == glm::vec2(0.0f) ? kOwnShareAgainstStanding
                                                    : kOwnShareAgainstWalking;
}

// The highest speed (metres per second, up to `speed`) along the unit direction at which a
// frame of deltaTime closes the gap to no neighbour by more than our share of it, plus
// what the neighbour itself was seen to draw away along the line between us in the last
// frame (one walking ahead in the same direction is followed, not stood behind). Two
// bodies that each close at most their share of the gap do not come to overlap, however
// they move sideways. Bodies that already overlap are left to the planner, which draws
// them apart: holding them still would wedge two people that walk into each other's way.
float SpeedClearOf(glm::vec2 position, float radius, glm::vec2 direction, float speed,
                   float deltaTime, std::span<const AvoidanceSimulation::Neighbour> near) {
    for (const AvoidanceSimulation::Neighbour& other : near) {
        const glm::vec2 offset = other.position - position;
        const float distance = glm::length(offset);
        const float gap = distance - radius - other.radius;
        if (!(gap > 0.0f)) {
            continue;
        }
        const glm::vec2 along = offset / distance;
        const float closing = glm::dot(direction, along);
        if (closing > 0.0f) {
            const float receding = std::max(glm::dot(other.velocity, along), 0.0f);
            const float rate = OwnShare(other) * gap / deltaTime + receding;
            speed = std::min(speed, rate / closing);
        }
    }
    return speed;
}

// What the planner takes a neighbour to be doing: walking as it meant to in the last frame
// when it plans its walks, or else moving as it was seen to (a person steered by other
// means, who will not dodge). Intents do not swing with each frame's dodges as measured
// velocities do, so two people planning against each other's intents see the same meeting
// from both sides and dodge to opposite sides, frame after frame.
VelocityPlanner::Body AsBody(const AvoidanceSimulation::Neighbour& other) {
    const bool plans = other.desiredVelocity != glm::vec2(0.0f);
    return {other.position, plans ? other.desiredVelocity : other.velocity, other.radius};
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
        const float speed = std::min(_motion->desiredSpeed, distance / deltaTime);
        desired = toTarget / distance * speed;
    }
    _motion->desiredVelocity = desired;

    glm::vec2 velocity = desired;
    if (IsActiveAndEnabled() && glm::length(desired) > 0.0f) {
        velocity = Avoid(position, desired, deltaTime);
    }
    glm::vec2 step = velocity * deltaTime;
    const float length = glm::length(step);
    if (length > distance) {
        step *= distance / length;
    }
    return To3D(step, 0.0f);
}

glm::vec2 AvoidanceAgent::Avoid(glm::vec2 position, glm::vec2 desiredVelocity, float deltaTime) {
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
    const std::span<const AvoidanceSimulation::Neighbour> found =
        near.first(static_cast<std::size_t>(count));
    // Our own velocity in the half-planes is the one we mean to walk at: we walk at the
    // desired speed whatever the dodge, so the dodge is worked out from there (and the
    // others plan against that same intent, see AsBody).
    const VelocityPlanner::Body self{position, desiredVelocity, std::max(radius, 0.0f)};
    const float horizon = std::max(timeHorizon, deltaTime);
    const std::span<VelocityPlanner::HalfPlane> planes =
        simulation->GetPlaneScratch().first(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        planes[i] = VelocityPlanner::Constraint(self, AsBody(found[i]), horizon, OwnShare(found[i]),
                                                kPartingSpeed);
    }
    const float speed = glm::length(desiredVelocity);
    const glm::vec2 direction = VelocityPlanner::SolveDirection(
        planes, speed, desiredVelocity / speed, CurrentDirection(_motion->velocity));
    return direction * SpeedClearOf(position, self.radius, direction, speed, deltaTime, found);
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
