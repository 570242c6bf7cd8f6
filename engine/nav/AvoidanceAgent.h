#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/AvoidanceSimulation.h"
#include "engine/nav/MovementPlane.h"
#include "engine/object/Cloneable.h"

namespace engine {

// Local avoidance for one person: given a target and a speed, it says how far to move this
// frame, bent around the other enabled agents nearby. The nearest neighbours (at most
// maxNeighbours, within neighbourDistance) each rule out the velocities that would touch
// them within timeHorizon, sharing the dodge with those that avoid too; the direction kept
// is that of the allowed velocity nearest the desired one (VelocityPlanner). Two people
// meeting head-on both turn to their right and pass.
//
// The avoidance decides the direction, not the speed: the agent walks on at the desired
// speed and slows only where that speed, this frame, would bring its body into another's
// (it closes at most half the gap to any neighbour per frame, the other half being the
// neighbour's, plus what the neighbour was seen to draw away). So an unhindered person
// walks at exactly the speed asked for, and one behind another walks on at its pace.
//
// The agent only plans; its owner moves the object (directly or through a character
// mover). What the others see of it is taken at the start of each frame from the object's
// position (see AvoidanceSimulation): its velocity is how far it really moved in the last
// frame, and its intent is the velocity it asked for then.
//
// Disabled, the agent is invisible to the others and plans a straight line to its target.
class AvoidanceAgent final : public Cloneable<AvoidanceAgent> {
public:
    float radius = 0.3f;             // metres, > 0: the body others keep clear of
    float neighbourDistance = 5.0f;  // metres, >= 0: others farther than this are ignored
    // 0..32: only the nearest this many are avoided. Six, as in Detour's crowd: in a throng
    // the nearest ring of people is what can be walked into within a step, and every
    // further one adds a constraint that mostly repeats theirs.
    int maxNeighbours = 6;
    float timeHorizon = 2.0f;  // seconds, > 0: contact this far ahead is dodged now
    MovementPlane movementPlane = MovementPlane::XZ;  // XZ: the ground; XY: side-on scenes

    // target: metres, world space; desiredSpeed and maxSpeed: metres per second, >= 0. The
    // agent walks at desiredSpeed (capped at maxSpeed) and may pick any speed up to
    // maxSpeed while dodging.
    void SetTarget(glm::vec3 target, float desiredSpeed, float maxSpeed);
    // The displacement the agent wants this frame (metres, world space, nothing along the
    // plane's normal): towards the target at the desired speed, bent around the
    // neighbours, shortened only where it would run into one, and never longer than the
    // remaining distance to the target, so it never overshoots. Zero for a time step of
    // zero or less.
    glm::vec3 CalculateMovementDelta(float deltaTime);

    glm::vec2 To2D(glm::vec3 v) const { return ToPlane(movementPlane, v); }
    glm::vec3 To3D(glm::vec2 v, float elevation) const {
        return FromPlane(movementPlane, v, elevation);
    }
    MovementPlane GetMovementPlane() const { return movementPlane; }
    // The velocity measured at the start of this frame, in metres per second.
    glm::vec3 GetVelocity() const { return To3D(_motion->velocity, 0.0f); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AvoidanceSimulation;

    struct Motion {
        glm::vec3 target{0.0f};
        bool hasTarget = false;
        float desiredSpeed = 0.0f;
        float maxSpeed = 0.0f;
        glm::vec2 velocity{0.0f};         // measured, metres per second
        glm::vec2 desiredVelocity{0.0f};  // asked for since the last snapshot
        glm::vec2 sampledPosition{0.0f};
        double sampledTime = 0.0;
        bool sampled = false;
    };

    // Measures the velocity since the previous sample (called by the simulation).
    void SampleMotion(double time);
    AvoidanceSimulation::Neighbour Snapshot();
    // The velocity to walk at: the direction the neighbours leave, at the desired speed
    // where that does not run into them.
    glm::vec2 Avoid(glm::vec2 position, glm::vec2 desiredVelocity, float deltaTime);

    NotCloned<Motion> _motion;
    NotCloned<AvoidanceSimulation*> _simulation;
};

}  // namespace engine
