#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {
class NavMeshWorld;
class PathResult;
class Random;
}  // namespace engine

// Walks the scripted player along a path of the navigation mesh: it plans from where the
// character stands to the destination, plans again every little while (standing visitors
// cut the mesh and move on), and each frame says which way to push the stick, in world
// terms, and how hard. Near the end it eases off, so the character stops on the spot
// instead of sliding past it.
//
// Destinations are taken to the nearest point of the mesh. One that no path reaches (the
// path search ends short of it on two plans running) is unreachable: the walker stops and
// says so. A path longer than the mesh's search allows ends short too and counts the same:
// a clinic is far smaller than that. A character that stops moving while pushed (caught on a corner
// the mesh does not know) gets a new plan and, if that does not help, a short push to a random
// side.
class PathWalker {
public:
    // What to do with the stick this frame.
    struct Step {
        glm::vec2 direction{0.0f};  // world x and z, unit length; zero: let go
        float deflection = 0.0f;    // how far to push, 0..1
        bool arrived = false;       // the destination is reached
    };

    PathWalker();
    ~PathWalker();
    PathWalker(const PathWalker&) = delete;
    PathWalker& operator=(const PathWalker&) = delete;

    // The scene's mesh and random numbers; both must outlive the walker.
    void Init(engine::NavMeshWorld& nav, engine::Random& random);

    // Heads for a new point (metres, world) on the floor the character walks on; the plan
    // is made at the next Update.
    void SetDestination(glm::vec3 destination);
    // Forgets the destination.
    void Stop();

    // One frame from where the character stands now, at game time now (seconds).
    Step Update(glm::vec3 position, double now);

    bool HasDestination() const { return _hasDestination; }
    // The destination as given to SetDestination.
    glm::vec3 Destination() const { return _destination; }
    // No path leads to the destination; Update does nothing until the next SetDestination.
    bool IsUnreachable() const { return _unreachable; }
    // Metres left along the path as of the last Update; a large number before any plan.
    float RemainingDistance() const { return _remaining; }
    // The waypoints of the plan in use, start to end.
    const std::vector<glm::vec3>& Waypoints() const { return _path; }

    // Metres from the destination at which it counts as reached, > 0.
    float arriveDistance = 0.3f;
    // Metres before the destination from which the push eases off, > 0.
    float slowDownDistance = 1.5f;
    // The gentlest push while easing off, 0..1; it must stay at or above the character's
    // threshold for moving (0.3 by default).
    float minDeflection = 0.4f;
    // Game seconds between two plans, > 0.
    double replanSeconds = 1.0;

private:
    void Plan(glm::vec3 position, double now);
    // Whether the character has stopped moving although pushed; brings on a new plan and
    // then a side step.
    void WatchForStuck(glm::vec3 position, double now);

    engine::NavMeshWorld* _nav = nullptr;
    engine::Random* _random = nullptr;
    std::unique_ptr<engine::PathResult> _result;

    bool _hasDestination = false;
    glm::vec3 _destination{0.0f};
    glm::vec3 _snappedDestination{0.0f};
    std::vector<glm::vec3> _path;
    std::size_t _next = 0;
    bool _unreachable = false;
    int _failedPlans = 0;
    bool _needsPlan = false;
    double _nextPlan = 0.0;
    float _remaining = 1e9f;

    glm::vec3 _checkpoint{0.0f};
    double _checkpointTime = 0.0;
    int _stuckChecks = 0;
    double _sidestepUntil = -1.0;
    glm::vec2 _sidestep{0.0f};
};
