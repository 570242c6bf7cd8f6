#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/nav/MovementPlane.h"
#include "engine/nav/NeighbourGrid.h"
#include "engine/object/SceneModule.h"

namespace engine {

class AvoidanceAgent;
class CharacterMover;

// Parts the bodies of avoidance agents that have come to overlap, one pair at a time. Avoidance
// plans each person's way against where the others meant to go; a person that cannot go as planned
// (still speeding up, turning, braking, held by a wall) may end a frame inside another.
// Once everything has moved in a frame, each overlapping pair is pushed apart along the
// line between them, through the people's character movers, so a shove slides along walls
// like a walk and never goes through one.
//
// Of each pair's overlap a walking person takes half; all of it against one that stands
// (it planned no walk this frame: it holds its place, as it does for the avoidance) or one
// that cannot be moved (no character mover, or a wall behind it). A shove that a wall
// stopped marks the person as held, and the next pass gives the whole overlap to the
// other. Pushes are worked out for everyone before any is made, so the order in which
// agents joined changes nothing.
class BodySeparation final : public SceneModule {
public:
    // Passes per frame at most: the second hands what a wall held back to the partner.
    static constexpr int kPasses = 2;
    // A body overlapping more others than this is in a throng, and is left to the
    // avoidance: shoving each of a packed crowd off the others pushes people back as much
    // as aside, and a crowd that flows through itself jams (measured by bench_crowd_peer:
    // at 2,000 walkers, parting every overlap cut arrivals from 7.8 to 3.0 per minute).
    static constexpr int kMostTouching = 1;
    // Metres of overlap left alone: rounding, not bodies inside each other.
    static constexpr float kSlack = 1e-3f;

    explicit BodySeparation(Scene& scene);
    ~BodySeparation() override;

    // AvoidanceAgent joins in OnEnable and leaves in OnDisable.
    void Register(AvoidanceAgent& agent);
    void Unregister(AvoidanceAgent& agent);

    // After everything has moved in the frame.
    void OnLateUpdate() override;

private:
    struct Body {
        AvoidanceAgent* agent = nullptr;
        MovementPlane plane = MovementPlane::XZ;
        glm::vec2 position{0.0f};  // metres, in its plane
        float radius = 0.0f;       // metres
        bool holds = false;        // stands, or could not be moved
        bool touched = false;      // overlapped another in the latest pass
        glm::vec2 push{0.0f};      // metres, this pass
    };

    void Gather();
    // Files the bodies' current positions in the grid.
    void Refile();
    // Sums each movable body's share of its overlaps (again: only of those that touched
    // another in the pass before); false when there were none.
    bool WorkOutPushes(bool again);
    // Makes the pushes; a body that a wall held marks itself held for the next pass.
    // Returns whether a next pass has more to part (a body held, or a push cut short).
    bool Push();

    std::vector<AvoidanceAgent*> _agents;
    std::vector<Body> _bodies;
    NeighbourGrid _grid{1.0f};
    float _largestRadius = 0.0f;  // metres
    bool _unfinished = false;     // a push of this pass was cut short
};

}  // namespace engine
