#pragma once

#include <glm/vec3.hpp>

namespace Game::People::Module {

// Tells a walker that gets nowhere. In a throng the avoidance may turn a walker back and
// forth in front of someone, every few frames, and a walker pressing into one that will not
// make way is shoved back out once everyone has moved: either moves each frame, at up to a
// brisk walk, and stays where it was. So the way made is measured from the spot where the
// count began, not frame to frame, and moves to and fro add up to nothing.
//
// Standing once it has stayed within `speed * seconds` of that spot for `seconds`; getting
// that far starts the count afresh from there. A walker slower than `speed` throughout
// stands; one faster never does. A fresh watch per move.
class StandingStillWatch {
public:
    // Where the walk starts; units per second (> 0); game seconds (> 0).
    StandingStillWatch(glm::vec3 start, float speed, float seconds)
        : _spot(start), _reach(speed * seconds), _seconds(seconds) {}

    // The position now, after a frame of `deltaTime` game seconds; true while standing.
    bool Update(glm::vec3 position, float deltaTime);

    // Game seconds since the walker was last that far from the spot.
    float Standing() const { return _standing; }

private:
    glm::vec3 _spot;
    float _reach;
    float _seconds;
    float _standing = 0.0f;
};

}  // namespace Game::People::Module
