#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/nav/MovementPlane.h"

namespace Game::People::Module {

// The waypoint maths PathfindingMoveModule steers with, kept apart from the component so
// that it can be checked on plain waypoint lists. Stateless: the caller keeps the list and
// the index of the current waypoint.
//
// Every distance here is planar: both points are projected onto the movement plane first
// ((x, z) on the ground, (x, y) side-on), so a path over a slope or a step is measured as
// it is walked on the map, not through the air.
class PathSteering {
public:
    // The look-ahead point on the current segment and the path left from where one stands.
    struct SteeringPoint {
        float remainingDistance = 0.0f;  // units, >= 0, planar
        glm::vec3 waypoint{0.0f};        // world space, on segment wp - 1 .. wp
    };

    // Planar distance between two points (units, >= 0).
    static float PlanarDistance(engine::MovementPlane plane, glm::vec3 a, glm::vec3 b);

    // Advances `wp` past the waypoints within `moveNextDist` of `position` (never past the
    // last one, and never leaving it at 0: the current segment always has a start), then
    // returns the point `moveNextDist` ahead on the current segment (clamped to it) with the
    // planar length of the path from `position` through that point to the end.
    // path: at least two waypoints; wp: 0..last, updated in place; moveNextDist: units.
    static SteeringPoint CalculateRemainingDistance(const std::vector<glm::vec3>& path, int& wp,
                                                    glm::vec3 position, float moveNextDist,
                                                    engine::MovementPlane plane);

    // The points along requestedStart -> position at 0, 0.6, 1.2, ... times moveNextDist
    // while within the walked length: where the person was while its path was computed.
    // requestedStart is first brought to the person's elevation (its height on the ground
    // plane), so only the walk in the plane counts. Empty when moveNextDist <= 0.
    static std::vector<glm::vec3> CatchUpSamples(glm::vec3 requestedStart, glm::vec3 position,
                                                 float moveNextDist, engine::MovementPlane plane);

    // The waypoint index after catching up, sample by sample in walking order, with the
    // waypoints passed since the request (within moveNextDist of a sample). Never past the
    // last waypoint. path: at least one waypoint; wp: 0..last.
    static int CatchUp(const std::vector<glm::vec3>& path, int wp, glm::vec3 requestedStart,
                       glm::vec3 position, float moveNextDist, engine::MovementPlane plane);

    // The share of the maximum speed to walk at (0..1): scaled down linearly over the last
    // slowdownDistance units of the path; 1 when slowdownDistance is (almost) 0.
    static float SpeedFactor(float remainingDistance, float slowdownDistance);

    // v normalised, or zero when it is too short to have a direction (|v| <= 0.00001).
    static glm::vec3 Direction(glm::vec3 v);

    // The rotation one frame's turn towards the walking direction gives: a spherical step
    // of deltaTime * rotationSpeed (1/s, clamped to a whole turn) from `current` towards
    // looking along movementDelta with the plane's up. Nothing (no turn) when the delta is
    // slower than 0.01 units per second or deltaTime <= 0, so a person shuffling in place
    // keeps its facing. Side-on (XY) the look is then turned by the Euler angles
    // (-90, 180, 0) (degrees, applied z, x, y) that stand a model made for the ground up
    // in the screen plane.
    static std::optional<glm::quat> TurnTowards(glm::quat current, glm::vec3 movementDelta,
                                                float deltaTime, float rotationSpeed,
                                                engine::MovementPlane plane);
};

}  // namespace Game::People::Module
